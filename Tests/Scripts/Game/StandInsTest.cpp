// The parts of the portals, the touch layout and the older loader that the
// scene flow relies on.
#include <gtest/gtest.h>

#include "Engine/UI/Text.h"
#include "Engine/UI/TouchControls.h"
#include "GameFlowTestSupport.h"
#include "Scripts/Game/ISceneManager.h"
#include "Scripts/Game/LevelManager.h"
#include "Scripts/Game/SceneManager2.h"
#include "Scripts/Hero/JoysticksUIController.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/World/ScenePortal.h"

using namespace flowtest;

namespace {

// Portals are built here by hand with their fields filled in, while the touch controls and the
// older loader are reached through their own instance() calls.
class FlowStandIns : public FlowTest {
protected:
    // A portal built before its creation calls, so its spawn position is there when it looks.
    ScenePortal* Portal(bool entry, SceneId configured = SceneId::MainScreen) {
        // sceneId and floorText are also set inside this bracket, so they too are in place when
        // the portal's creation calls run at EndConstruction().
        world->BeginConstruction();
        engine::Object* o = world->CreateObject(entry ? "Entry" : "Exit");
        auto* portal = o->AddComponent<ScenePortal>();
        portal->sceneId = configured;
        portal->floorText = o->AddComponent<engine::Text>();
        // Apart from the object's name, the spawn position is the only thing that sets an entry
        // apart from an exit here.
        if (entry) portal->spawnPosition = world->CreateObject("Spawn", o);
        world->EndConstruction();
        return portal;
    }
};

// Counts its calls, so a test can tell "not yet" from "once" and from "more than once".
class Listener : public engine::Component, public ISceneManager {
public:
    int told = 0;
    void OnSceneLoaded() override { ++told; }
};

}  // namespace

TEST_F(FlowStandIns, PortalsLeadToTheNeighbouringFloorsAndSayWhich) {
    for (const char* next : {"Floor2", "Floor6"}) WriteScene(next, Floor());  // the floors the exits lead to
    struct Case {
        const char* scene;
        bool entry;
        SceneId expected;
        const char* text;
    };
    // An entry leads one floor down and an exit one floor up: from Floor5 to Floor4 and Floor6.
    // Where there is no such neighbour, as below Floor1, from MainScreen or from Floor243, the
    // portal keeps its configured scene and shows "-". Floor12 is the configured scene throughout
    // because no computed result equals it, so a kept value can be told from a worked-out one.
    const Case cases[] = {{"Floor5", true, SceneId::Floor4, "Floor 4"},   {"Floor5", false, SceneId::Floor6, "Floor 6"},
                          {"Floor1", true, SceneId::Floor12, "-"},        {"Floor1", false, SceneId::Floor2, "Floor 2"},
                          {"MainScreen", false, SceneId::Floor12, "-"},   {"Floor243", false, SceneId::Floor12, "-"}};
    for (const Case& c : cases) {
        // The name must be set before the portal is built, since its target is worked out from the
        // active scene.
        world->SetActiveSceneName(c.scene);
        ScenePortal* portal = Portal(c.entry, SceneId::Floor12);
        EXPECT_EQ(portal->sceneId, c.expected) << c.scene << (c.entry ? " entry" : " exit");
        EXPECT_EQ(portal->floorText->text(), c.text) << c.scene << (c.entry ? " entry" : " exit");
    }
}

TEST_F(FlowStandIns, BossLocksThePortalUntilItDies) {
    WriteScene("Floor4", Floor());
    world->SetActiveSceneName("Floor3");
    ScenePortal* portal = Portal(false);
    engine::Object* unlocked = world->CreateObject("Unlocked");
    engine::Object* locked = world->CreateObject("Locked");
    // Both objects are handed over after the portal's creation calls have run, so the boss calls
    // below are what switch them.
    portal->unlocked = unlocked;
    portal->locked = locked;
    // Exactly one of the two objects is active after each boss call, and the switch is expected at
    // once, with no frame in between.
    portal->OnFinalBossAwake(FinalBossId::HeavyArmor);
    EXPECT_TRUE(portal->doorIsLocked);
    EXPECT_FALSE(unlocked->activeSelf());
    EXPECT_TRUE(locked->activeSelf());
    portal->OnFinalBossDie(FinalBossId::HeavyArmor);
    EXPECT_FALSE(portal->doorIsLocked);
    EXPECT_TRUE(unlocked->activeSelf());
    EXPECT_FALSE(locked->activeSelf());
}

TEST_F(FlowStandIns, TouchLayoutComesBackAsAuthoredAfterBeingHidden) {
    JoysticksUIController* controls = JoysticksUIController::instance();
    ASSERT_NE(controls, nullptr);
    ASSERT_EQ(controls->buttonsGame.size(), 4u);
    ASSERT_TRUE(controls->buttonStore);
    EXPECT_FALSE(controls->buttonStore->activeSelf());
    // The store view swaps the sets: its own button comes on and the four game buttons go off. The
    // layout is then hidden in this state, so the later checks would fail if the changed layout
    // were simply shown again.
    controls->ShowStore();
    EXPECT_TRUE(controls->buttonStore->activeSelf());
    for (auto& button : controls->buttonsGame) EXPECT_FALSE(button->activeSelf());

    controls->HideControls();
    JoysticksUIController::instance()->HideControls();  // twice in a row is harmless
    // After this frame no touch controls remain in the world, so the old controls pointer must not
    // be used any more.
    Step();
    EXPECT_EQ(world->FindFirst<engine::TouchControls>(), nullptr);

    // With nothing left to find, instance() has to bring up a new layout, with the store button
    // off and the game buttons on.
    JoysticksUIController* again = JoysticksUIController::instance();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->buttonStore->activeSelf());
    for (auto& button : again->buttonsGame) EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(again->gameObject().persistent());
}

TEST_F(FlowStandIns, OlderLoaderPutsTheHeroAtTheLevelsStartAndTellsItsListenerLater) {
    // The hero is given no position of its own, so an x of 4 can only come from the level's
    // initialPosition.
    WriteScene("Floor8", json::array({{{"name", "Hero"}, {"tag", "Player"}, {"components", {{{"type", "PlayerController"}}}}},
                                      {{"name", "Level"},
                                       {"components",
                                        {{{"type", "LevelManager"}, {"fields", {{"initialPosition", {4, 2, 0}}}}}}}}}));
    SceneManager2* loader = SceneManager2::instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->gameObject().name(), "SceneManager");
    // A second call must return the same loader, not create another.
    EXPECT_EQ(SceneManager2::instance(), loader);
    engine::Object* holder = world->CreateObject("Listener");
    // Kept across loads, because the listener has to outlive the scene change to be told about it.
    world->DontDestroyOnLoad(holder);
    auto* listener = holder->AddComponent<Listener>();
    loader->InitializeComponent(listener);
    loader->LoadScene(SceneId::Floor8);
    ASSERT_TRUE(StepUntil([&] { return world->activeSceneName() == "Floor8"; }));
    // One more frame after the scene's name changes, before the hero's position is checked.
    Step();
    ASSERT_NE(PlayerController::instance(), nullptr);
    EXPECT_FLOAT_EQ(PlayerController::instance()->transform().position().x, 4);
    // Arrival alone does not notify: the count is still 0 here and reaches exactly 1 within the
    // next 3.1 seconds.
    EXPECT_EQ(listener->told, 0);
    StepSeconds(3.1f);
    EXPECT_EQ(listener->told, 1);
}
