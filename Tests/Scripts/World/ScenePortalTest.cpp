// Floor portals: where they lead and what they say, and a living boss barring the exit.
#include <gtest/gtest.h>

#include "Engine/Physics/Collision2D.h"
#include "Engine/UI/Text.h"
#include "RoomsTestSupport.h"
#include "Scripts/Game/IFinalBossReporter.h"
#include "Scripts/World/ScenePortal.h"
#include "Tests/Engine/LogCapture.h"

using namespace roomstest;

namespace {

class ScenePortalTest : public RoomsTest {
protected:
    // Built before its creation calls, so its spawn position is there when it looks.
    ScenePortal* Portal(bool entry, SceneId configured) {
        world->BeginConstruction();
        Object* o = world->CreateObject(entry ? "Entry Portal" : "Exit Portal");
        auto* portal = o->AddComponent<ScenePortal>();
        portal->sceneId = configured;
        portal->floorText = o->AddComponent<Text>();
        if (entry) portal->spawnPosition = world->CreateObject("Spawn", o);
        world->EndConstruction();
        return portal;
    }
    static Collision2D Touch(const char* tag) {
        Collision2D c;
        c.tag = tag;
        return c;
    }
};

}  // namespace

TEST_F(ScenePortalTest, PortalsLeadToTheNeighbouringFloorsAndSaySo) {
    for (const char* next : {"Floor2", "Floor6"}) WriteScene(next, Floor());  // the floors the exits lead to
    struct Case {
        const char* scene;
        bool entry;
        SceneId expected;
        const char* text;
    };
    const Case cases[] = {
        {"Floor1", true, SceneId::Floor30, "-"},        {"Floor1", false, SceneId::Floor2, "Floor 2"},
        {"Floor5", true, SceneId::Floor4, "Floor 4"},   {"Floor5", false, SceneId::Floor6, "Floor 6"},
        {"Floor243", false, SceneId::Floor30, "-"},     {"Floor243", true, SceneId::Floor242, "Floor 242"},
        {"MainScreen", false, SceneId::Floor30, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.entry ? " entry" : " exit"));
        world->SetActiveSceneName(c.scene);
        ScenePortal* portal = Portal(c.entry, SceneId::Floor30);
        EXPECT_EQ(portal->sceneId, c.expected);
        EXPECT_EQ(portal->floorText->text(), c.text);
    }
}

TEST_F(ScenePortalTest, LivingFinalBossBarsTheExitUntilItDies) {
    WriteScene("Floor6", Floor());
    MakeHero({0, 0});
    Step();
    SetInPlay(true);
    world->SetActiveSceneName("Floor5");
    ScenePortal* exit = Portal(false, SceneId::MainScreen);
    exit->unlocked = world->CreateObject("Open Look");
    exit->locked = world->CreateObject("Barred Look");
    // As a boss tells it: every listener in the scene.
    for (IFinalBossReporter* r : world->FindAll<IFinalBossReporter>()) r->OnFinalBossAwake(FinalBossId::GoldenKnight);
    EXPECT_TRUE(exit->doorIsLocked);
    EXPECT_TRUE(exit->locked->activeSelf());
    EXPECT_FALSE(exit->unlocked->activeSelf());

    exit->OnTriggerEnter2D(Touch("Player"));
    Step(30);
    EXPECT_FALSE(exit->openDoor);
    EXPECT_TRUE(GameManager::instance()->InGame());

    for (IFinalBossReporter* r : world->FindAll<IFinalBossReporter>()) r->OnFinalBossDie(FinalBossId::GoldenKnight);
    EXPECT_FALSE(exit->locked->activeSelf());
    EXPECT_TRUE(exit->unlocked->activeSelf());
    exit->OnTriggerEnter2D(Touch("Enemy"));
    EXPECT_FALSE(exit->openDoor) << "only the hero goes in";
    exit->OnTriggerEnter2D(Touch("Player"));
    EXPECT_TRUE(exit->openDoor);
    EXPECT_EQ(GameManager::instance()->GetGameState(), GameState::Loading);
}

// The last floor of a build leads to one that is not there: going in would start a load that is
// refused, with the hero gone into the door and the game left loading for good.
TEST_F(ScenePortalTest, AnExitToAFloorOutsideTheBuildStaysShutWithOneWarning) {
    WriteScene("Floor6", Floor());  // Floor5 leads on; Floor7 is not in this build
    MakeHero({0, 0});
    Step();
    SetInPlay(true);
    testsupport::LogLines log;
    auto warnings = [&] {
        int n = 0;
        for (const std::string& line : log.lines)
            n += line.find("warning") != std::string::npos &&
                 line.find("Floor7 is not in this build") != std::string::npos;
        return n;
    };
    world->SetActiveSceneName("Floor6");
    ScenePortal* last = Portal(false, SceneId::MainScreen);
    EXPECT_EQ(last->sceneId, SceneId::Floor7);
    EXPECT_EQ(last->floorText->text(), "-");
    EXPECT_EQ(warnings(), 1) << "told at the start";

    last->unlocked = world->CreateObject("Open Look");
    last->locked = world->CreateObject("Barred Look");
    for (int i = 0; i < 2; ++i) {
        last->OnTriggerEnter2D(Touch("Player"));
        Step(4 * 60);
    }
    EXPECT_FALSE(last->openDoor);
    EXPECT_TRUE(GameManager::instance()->InGame());
    EXPECT_TRUE(hero->gameObject().activeSelf());
    EXPECT_EQ(world->activeSceneName(), "Floor6");
    // A boss that dies on such a floor does not open it either.
    for (IFinalBossReporter* r : world->FindAll<IFinalBossReporter>()) r->OnFinalBossAwake(FinalBossId::GoldenKnight);
    for (IFinalBossReporter* r : world->FindAll<IFinalBossReporter>()) r->OnFinalBossDie(FinalBossId::GoldenKnight);
    EXPECT_TRUE(last->locked->activeSelf());
    EXPECT_FALSE(last->unlocked->activeSelf());
    last->OnTriggerEnter2D(Touch("Player"));
    EXPECT_FALSE(last->openDoor);
    EXPECT_EQ(warnings(), 1) << "one warning, however often it is touched";
    for (const std::string& line : log.lines) EXPECT_EQ(line.find("no scene file"), std::string::npos) << line;

    // The floor before it leads on as ever.
    world->SetActiveSceneName("Floor5");
    ScenePortal* next = Portal(false, SceneId::MainScreen);
    EXPECT_EQ(next->floorText->text(), "Floor 6");
    next->OnTriggerEnter2D(Touch("Player"));
    EXPECT_TRUE(next->openDoor);
    EXPECT_EQ(GameManager::instance()->GetGameState(), GameState::Loading);
    EXPECT_EQ(warnings(), 1);
}
