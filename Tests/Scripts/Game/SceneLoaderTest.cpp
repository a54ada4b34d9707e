// The scene loader's routine: what it records, tells, shows and refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Services/Adverts.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/TouchControls.h"
#include "GameFlowTestSupport.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/ISceneStateReporter.h"
#include "Scripts/Hero/IPlayerStateReporter.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Presentation/Effects/CanvasFadeEffect.h"
#include "Scripts/UI/LoadingScreen.h"
#include "Scripts/UI/ScreenInGameController.h"
#include "Scripts/World/ScenePortal.h"
#include "Tests/Engine/LogCapture.h"

using namespace flowtest;

namespace {

// Survives loads and writes what it hears, with what it could see at that moment.
class LoadProbe : public engine::Component, public ISceneStateReporter, public IPlayerStateReporter {
public:
    // Tells several probes apart in the one journal they share.
    std::string label;
    // Borrowed from the fixture and used without a null check, so it has to be set before a load
    // starts. The fixture's TearDown destroys the world first, so the journal outlives its probes.
    std::vector<std::string>* journal = nullptr;
    // Counted apart from the journal, so tests that compare the journal see only starts and ends.
    int reborn = 0;
    void OnLoadSceneStart() override {
        // Asked at the moment the start is told, so " advert" in a line means that the advert was
        // already up before the old scene went.
        const bool advert = world().GetSystem<engine::Adverts>().showing() != engine::Adverts::Kind::None;
        journal->push_back(label + " start " + world().activeSceneName() + (advert ? " advert" : ""));
    }
    void OnNewSceneLoaded() override { journal->push_back(label + " loaded " + world().activeSceneName()); }
    void OnPlayerDead() override {}
    void OnPlayerReborn() override { ++reborn; }
    void OnExitDoor() override {}
};

class FlowLoader : public FlowTest {
protected:
    std::vector<std::string> journal;
    LoadProbe* Probe(const std::string& label) {
        engine::Object* o = world->CreateObject("Probe " + label);
        // Without this the probe would go with the scene it was made in and miss the end of the
        // load.
        world->DontDestroyOnLoad(o);
        auto* probe = o->AddComponent<LoadProbe>();
        probe->label = label;
        probe->journal = &journal;
        return probe;
    }
};

}  // namespace

TEST_F(FlowLoader, ListenersHearAllStartsInTheOldSceneThenAllEndsInTheNew) {
    WriteScene("Floor1", Floor());
    WriteScene("Floor2", Floor());
    // Loaded before the probes exist, so the journal holds just the change from Floor1 to Floor2.
    ASSERT_TRUE(Load(SceneId::Floor1));
    Probe("a");
    Probe("b");
    ASSERT_TRUE(Load(SceneId::Floor2));
    // The scene names carry the order: both starts still see Floor1 as the active scene, and both
    // ends already see Floor2.
    EXPECT_EQ(journal, (std::vector<std::string>{"a start Floor1", "b start Floor1", "a loaded Floor2",
                                                 "b loaded Floor2"}));
}

TEST_F(FlowLoader, ThirdChangeShowsAnInterstitialAndReloadsNeverCount) {
    WriteScene("Floor1", Floor());
    WriteScene("Floor2", Floor());
    Probe("p");
    ASSERT_TRUE(Load(SceneId::Floor1));  // from the empty start (MainScreen): 1
    ASSERT_TRUE(Load(SceneId::Floor2));  // 2
    ASSERT_TRUE(Reload());               // same floor: still 2
    EXPECT_EQ(SceneHelper::adsCoounter, 2);
    ASSERT_TRUE(Load(SceneId::Floor1));  // 3: the advert, and the count starts again
    EXPECT_EQ(SceneHelper::adsCoounter, 0);
    // Each load writes two lines, a start and an end, so the starts of the four loads are at 0, 2,
    // 4 and 6. The first has no scene name because nothing had been loaded yet.
    EXPECT_EQ(journal[0], "p start ");
    EXPECT_EQ(journal[2], "p start Floor1");
    EXPECT_EQ(journal[4], "p start Floor2");
    EXPECT_EQ(journal[6], "p start Floor2 advert");
}

TEST_F(FlowLoader, NoAdvertWhenTheManagerSaysNoButTheCountGoesOn) {
    WriteScene("Floor1", Floor());
    WriteScene("Floor2", Floor());
    Probe("p");
    // Set before the first load; the same three changes as in the test above then bring no advert.
    GameManager::instance()->noShowAds = true;
    for (SceneId id : {SceneId::Floor1, SceneId::Floor2, SceneId::Floor1}) ASSERT_TRUE(Load(id));
    // The return to zero goes with the advert: without one the count stays at 3.
    EXPECT_EQ(SceneHelper::adsCoounter, 3);
    for (const std::string& line : journal) EXPECT_EQ(line.find("advert"), std::string::npos) << line;
}

TEST_F(FlowLoader, EveryTenthFloorIsNotRecordedAsTheSlotsScene) {
    for (const char* name : {"Floor9", "Floor10", "Floor11"}) WriteScene(name, Floor());
    ASSERT_TRUE(Load(SceneId::Floor9));
    EXPECT_EQ(save().LoadCurrentScene(), SceneId::Floor9);
    ASSERT_TRUE(Load(SceneId::Floor10));
    // Floor10 was entered, yet the slot still names the floor before it; Floor11 is recorded
    // again.
    EXPECT_EQ(save().LoadCurrentScene(), SceneId::Floor9);
    ASSERT_TRUE(Load(SceneId::Floor11));
    EXPECT_EQ(save().LoadCurrentScene(), SceneId::Floor11);
}

TEST_F(FlowLoader, FloorEntryPlacesTheHeroAtTheEntryPortalAndHandsControlBack) {
    WriteScene("Floor3", Floor());
    ASSERT_TRUE(Load(SceneId::Floor3));
    PlayerController* hero = PlayerController::instance();
    ASSERT_NE(hero, nullptr);
    // The hero is authored at (0, 5). The portal stands at (3, 0) and its spawn child is offset by
    // (0, 1), so (3, 1) shows that the loader moved the hero.
    EXPECT_FLOAT_EQ(hero->transform().position().x, 3);
    EXPECT_FLOAT_EQ(hero->transform().position().y, 1);
    // Load returns only when the routine has ended, so the door has already closed and control
    // must be back.
    EXPECT_TRUE(hero->isControlable);
    EXPECT_TRUE(GameManager::instance()->InGame());
    EXPECT_EQ(world->FindFirst<LoadingScreen>(), nullptr);  // faded out and gone
    EXPECT_EQ(SceneHelper::instance()->GetSceneToLoad(), SceneId::Floor3);
}

TEST_F(FlowLoader, HeroDyingWhileTheEntryDoorClosesKeepsTheGameOverAndTheRestartPlays) {
    // The game is not in play until the door has shut behind the hero; a death there (a hazard
    // by the door) is still a game over, and the door finishing must not put the game back in play.
    WriteScene("Floor3", Floor());
    // Started by hand instead of through Load, which would step to the end and leave no moment in
    // between for the death.
    SceneHelper* helper = SceneHelper::instance();
    engine::RoutineHandle load = helper->StartRoutine(helper->_LoadScene(SceneId::Floor3));
    ASSERT_TRUE(StepUntil([&] { return world->activeSceneName() == "Floor3" && !world->FindFirst<LoadingScreen>(); }));
    StepSeconds(2.3f);  // the loader's 2 s, then the door opens and the hero steps out
    // If the routine had ended by now, the hero would die in normal play and the test would prove
    // nothing about the door.
    ASSERT_FALSE(load.ended());
    EXPECT_EQ(GameManager::instance()->GetGameState(), GameState::Loading);
    PlayerController::instance()->Die();
    ASSERT_TRUE(StepUntil([&] { return load.ended(); }));
    // The routine has run to its end, including the step that normally puts the game in play, and
    // the game over still stands.
    EXPECT_TRUE(GameManager::instance()->InGameOverState());

    ASSERT_TRUE(Reload());
    EXPECT_TRUE(GameManager::instance()->InGame());
    ASSERT_NE(PlayerController::instance(), nullptr);
    // The hero is asked for again through instance(), because the reload replaced the floor
    // together with the hero that died.
    EXPECT_FALSE(PlayerController::instance()->playerIsDead);
}

TEST_F(FlowLoader, ALoadStartedWhileTheLastOnesScreenFadesOutEndsCleanlyOnItsFloor) {
    // The second load fades in the screen that the first is fading out and then removes: the
    // second's fade ends with that screen, without reading it (AddressSanitizer watches).
    WriteScene("Floor3", Floor());
    WriteScene("Floor4", Floor());
    SceneHelper* helper = SceneHelper::instance();
    engine::RoutineHandle first = helper->StartRoutine(helper->_LoadScene(SceneId::Floor3));
    // Waits for the middle of the fade: on Floor3, with an alpha already below 0.9 but the screen
    // still there. The screen, its fade effect and its group may each be missing in some frames,
    // hence the checks.
    ASSERT_TRUE(StepUntil([&] {
        const LoadingScreen* screen = world->FindFirst<LoadingScreen>();
        const CanvasFadeEffect* fade = screen ? screen->canvasFadeEffect.get() : nullptr;
        return world->activeSceneName() == "Floor3" && fade && fade->canvasGroup && fade->canvasGroup->alpha() < 0.9f;
    }));
    engine::RoutineHandle second = helper->StartRoutine(helper->_LoadScene(SceneId::Floor4));
    // Both routines run side by side on the same helper, and both have to finish: one left waiting
    // on the removed screen would run into the time limit.
    ASSERT_TRUE(StepUntil([&] { return first.ended() && second.ended(); }));
    EXPECT_EQ(world->activeSceneName(), "Floor4");
    EXPECT_TRUE(GameManager::instance()->InGame());
    EXPECT_EQ(world->FindFirst<LoadingScreen>(), nullptr);
    ASSERT_NE(PlayerController::instance(), nullptr);
    // 3 is the entry spawn, so the second load also completed its placing of the hero.
    EXPECT_FLOAT_EQ(PlayerController::instance()->transform().position().x, 3);
}

namespace {
struct LevelTextCase {
    const char* language;
    const char* expected;
};
// googletest finds this by argument-dependent lookup and prints the case in words instead of raw
// bytes.
void PrintTo(const LevelTextCase& c, std::ostream* os) { *os << c.language << " -> " << c.expected; }
class FlowLoaderLevelText : public FlowLoader, public ::testing::WithParamInterface<LevelTextCase> {};
}  // namespace

TEST_P(FlowLoaderLevelText, FloorNumberInTheSystemLanguage) {
    // Replaces the English from SetUp, and has to come before the load, which writes the level
    // text.
    world->GetSystem<engine::Application>().SetSystemLanguage(GetParam().language);
    WriteScene("Floor7", Floor());
    ASSERT_TRUE(Load(SceneId::Floor7));
    ScreenInGameController* hud = ScreenInGameController::instance();
    ASSERT_TRUE(hud && hud->levelText);
    EXPECT_EQ(hud->levelText->text(), GetParam().expected);
}

// A language without its own wording, here French, gets the English text. The last argument names
// each test after its language; googletest requires such names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(FlowLanguages, FlowLoaderLevelText,
                         ::testing::Values(LevelTextCase{"English", "Level 7"}, LevelTextCase{"Spanish", "Nivel 7"},
                                           LevelTextCase{"French", "Level 7"}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST_F(FlowLoader, ReloadingTheFloorBringsTheHeroBackAndAnotherFloorDoesNot) {
    WriteScene("Floor4", Floor());
    WriteScene("Floor5", Floor());
    LoadProbe* probe = Probe("p");
    ASSERT_TRUE(Load(SceneId::Floor4));
    // Arriving on a floor for the first time is not a rebirth; only loading the floor the hero is
    // already on counts as one.
    EXPECT_EQ(probe->reborn, 0);
    ASSERT_TRUE(Reload());
    EXPECT_EQ(probe->reborn, 1);
    ASSERT_TRUE(Load(SceneId::Floor5));
    EXPECT_EQ(probe->reborn, 1);
}

TEST_F(FlowLoader, HeroWritesItsProgressInOrderWhenALoadStarts) {
    WriteScene("Floor1", Floor());
    WriteScene("Floor2", Floor());
    ASSERT_TRUE(Load(SceneId::Floor1));
    PlayerController* hero = PlayerController::instance();
    // Both values are set before the sink goes in, so that the files recorded are those written by
    // the load.
    hero->heroLevel = 4;
    hero->SetGold(77);
    std::vector<std::string> written;
    // SetSink hands back the sink it replaces, which is kept so that it can be restored after the
    // load.
    auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view line) {
        const auto at = line.find("writing ");
        if (at == std::string_view::npos) return;
        // "writing " is 8 characters long, so the path begins at at + 8; only its last part is
        // kept, for example "5.dat".
        const std::string file = fs::path(std::string(line.substr(at + 8))).filename().string();
        if (file != "3.dat" && file != "1.dat") written.push_back(file);  // the HUD's time and the loader's scene
    });
    ASSERT_TRUE(Load(SceneId::Floor2));
    engine::Log::SetSink(std::move(previous));
    // Comparing whole lists fixes the order of the writes and also catches a file that is missing
    // or written twice.
    EXPECT_EQ(written, (std::vector<std::string>{"5.dat", "8.dat", "6.dat", "10.dat", "9.dat"}));
    EXPECT_EQ(PlayerController::instance()->GetHeroLevel(), 4);  // the next floor's hero read it back
    EXPECT_EQ(PlayerController::instance()->gold(), 77);
}

TEST_F(FlowLoader, FloorWithoutEntryPortalIsReportedAndStillPlayable) {
    // Without the entry portal there is no spawn to place the hero at. One error naming the floor
    // is expected, and the routine must still run to its end.
    WriteScene("Floor6", Floor(false));
    testsupport::ErrorLog errors;
    ASSERT_TRUE(Load(SceneId::Floor6));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("Floor6"), std::string::npos);
    EXPECT_NE(errors.lines[0].find("entry portal"), std::string::npos);
    EXPECT_EQ(world->FindFirst<LoadingScreen>(), nullptr);
    EXPECT_TRUE(GameManager::instance()->InGame());
}

TEST_F(FlowLoader, FloorWithoutAHeroIsReportedAndStillHandsControlBack) {
    json floor = Floor();
    // Index 1 follows from the order in Floor(): the camera is 0, the hero 1, then the exit portal
    // and the entry portal. Reordering that list would remove the wrong object here.
    floor.erase(1);  // the hero
    WriteScene("Floor6", floor);
    testsupport::ErrorLog errors;
    ASSERT_TRUE(Load(SceneId::Floor6));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("Floor6"), std::string::npos);
    EXPECT_NE(errors.lines[0].find("no hero"), std::string::npos);
    EXPECT_EQ(world->FindFirst<LoadingScreen>(), nullptr);
    EXPECT_TRUE(GameManager::instance()->InGame());
}

TEST_F(FlowLoader, TheHudIsDrawnOnFloorsAndNotOverTheMenu) {
    // The HUD outlives every load; back on the menu (after a win) it has nothing to show.
    WriteScene("Floor2", Floor());
    WriteScene("MainScreen", Menu());
    auto hudDrawn = [] {
        // Uses the stored handle, so that looking for the HUD cannot bring one into being.
        const ScreenInGameController* hud = ScreenInGameController::_instance.get();
        const engine::Canvas* canvas = hud ? hud->GetComponentInChildren<engine::Canvas>(true) : nullptr;
        return canvas && canvas->enabled();
    };
    ASSERT_TRUE(Load(SceneId::Floor2));
    EXPECT_TRUE(hudDrawn());
    ASSERT_TRUE(Load(SceneId::MainScreen));
    // hudDrawn is also false when there is no HUD at all, so its survival is established before
    // the check that it is hidden.
    ASSERT_TRUE(ScreenInGameController::_instance);
    EXPECT_FALSE(hudDrawn());
    ASSERT_TRUE(Load(SceneId::Floor2));
    EXPECT_TRUE(hudDrawn());
}

TEST_F(FlowLoader, SceneWithoutAFileIsRefusedAndNothingStarts) {
    WriteScene("Floor1", Floor());
    ASSERT_TRUE(Load(SceneId::Floor1));
    testsupport::ErrorLog errors;
    // The request goes through LoadScene rather than the fixture's Load, because the refusal
    // happens before any routine starts.
    SceneHelper::instance()->LoadScene(SceneId::Floor99);
    StepSeconds(1);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("Floor99.json"), std::string::npos);
    EXPECT_EQ(world->FindFirst<LoadingScreen>(), nullptr);
    EXPECT_EQ(world->activeSceneName(), "Floor1");
    // The refused floor must not be remembered as the target either; it stays the one loaded last.
    EXPECT_EQ(SceneHelper::instance()->GetSceneToLoad(), SceneId::Floor1);
    EXPECT_TRUE(GameManager::instance()->InGame());
}

TEST_F(FlowLoader, LevelThatIsNotASceneLoadsTheMainScreenAndDropsTheHero) {
    WriteScene("Floor1", Floor());
    WriteScene("MainScreen", Menu());
    ASSERT_TRUE(Load(SceneId::Floor1));
    world->DontDestroyOnLoad(&PlayerController::instance()->gameObject());  // as a hero on a platform would be
    SceneHelper::instance()->LoadScene(LevelId::CursedForest);
    // There is no routine handle here, so the end is recognised by the new scene being active and
    // the loading screen gone.
    ASSERT_TRUE(StepUntil([&] { return world->activeSceneName() == "MainScreen" && !world->FindFirst<LoadingScreen>(); }));
    EXPECT_EQ(SceneHelper::instance()->GetSceneToLoad(), SceneId::MainScreen);
    Step();
    // The hero had been marked to survive loads, so the swap alone would have kept it; its absence
    // shows that the loader removed it.
    EXPECT_EQ(world->FindFirst<PlayerController>(), nullptr);
}

TEST_F(FlowLoader, SceneNamesReadAsCatalogueIdentifiers) {
    // The match is exact, including case. A name outside the catalogue, even one shaped like a
    // floor or an empty one, reads as the main screen.
    const std::pair<const char*, SceneId> cases[] = {
        {"Floor12", SceneId::Floor12}, {"MainScreen", SceneId::MainScreen}, {"floor12", SceneId::MainScreen},
        {"Lobby", SceneId::MainScreen}, {"Floor244", SceneId::MainScreen}, {"", SceneId::MainScreen}};
    for (const auto& [name, id] : cases) {
        // Only the name is changed, no scene is loaded. The instance method and the static one
        // must then agree.
        world->SetActiveSceneName(name);
        EXPECT_EQ(SceneHelper::instance()->GetCurrentSceneId(), id) << name;
        EXPECT_EQ(SceneHelper::GetSceneIdFromName(name), id) << name;
    }
}

namespace {
// A portal with a spawn position is an entry, one without is an exit. Floor() has one of each by
// default; the result is null when the wanted kind is absent, and the callers below use it
// unchecked.
ScenePortal* FindPortal(engine::World& world, bool entry) {
    for (ScenePortal* portal : world.FindAll<ScenePortal>())
        if (portal->HasSpawnPosition() == entry) return portal;
    return nullptr;
}
// Only the tag is filled in. The tests call the portal's trigger method themselves, so no physics
// contact is needed.
engine::Collision2D Touch(const char* tag) {
    engine::Collision2D contact;
    contact.tag = tag;
    return contact;
}
}  // namespace

TEST_F(FlowLoader, HeroInTheExitPortalGoesThroughItToTheNextFloor) {
    WriteScene("Floor1", Floor());
    WriteScene("Floor2", Floor());
    ASSERT_TRUE(Load(SceneId::Floor1));
    GameManager* manager = GameManager::instance();

    FindPortal(*world, true)->OnTriggerEnter2D(Touch("Player"));   // an entry portal goes nowhere
    FindPortal(*world, false)->OnTriggerEnter2D(Touch("Enemy"));   // only the hero opens it
    // Long enough for a wrongly started door or load to show before the state and scene are
    // checked.
    StepSeconds(2);
    EXPECT_TRUE(manager->InGame());
    EXPECT_EQ(world->activeSceneName(), "Floor1");

    ScenePortal* exit = FindPortal(*world, false);
    // Floor() gives its portals no sceneId, so on Floor1 the exit has arrived at the following
    // floor without being told.
    EXPECT_EQ(exit->sceneId, SceneId::Floor2);
    exit->OnTriggerEnter2D(Touch("Player"));
    // The state changes inside the trigger call, before a single frame has passed.
    EXPECT_EQ(manager->GetGameState(), GameState::Loading);
    StepSeconds(0.25f);  // the door opens first
    EXPECT_FALSE(PlayerController::instance()->isControlable);
    // 9 is the exit portal's own x; the hero stood at the entry spawn, x = 3, until then.
    EXPECT_FLOAT_EQ(PlayerController::instance()->transform().position().x, 9);  // in front of the door
    ASSERT_TRUE(StepUntil([&] { return world->activeSceneName() == "Floor2" && manager->InGame(); }));
}

TEST_F(FlowLoader, BossBarsTheExitPortal) {
    WriteScene("Floor1", Floor());
    WriteScene("Floor2", Floor());
    ASSERT_TRUE(Load(SceneId::Floor1));
    ScenePortal* exit = FindPortal(*world, false);
    exit->OnFinalBossAwake(FinalBossId::GoldenKnight);
    exit->OnTriggerEnter2D(Touch("Player"));
    // An accepted touch would have switched the state to Loading within the call, so InGame
    // straight afterwards means it was refused.
    EXPECT_TRUE(GameManager::instance()->InGame());
    exit->OnFinalBossDie(FinalBossId::GoldenKnight);
    // The same touch as before: the boss's death is the only thing that has changed.
    exit->OnTriggerEnter2D(Touch("Player"));
    EXPECT_EQ(GameManager::instance()->GetGameState(), GameState::Loading);
}

TEST_F(FlowLoader, OnPhonesTheTouchControlsComeUpOnFloorsOnly) {
    // Has to come before the first use of the manager, which takes its platform from the running
    // system.
    world->GetSystem<engine::Application>().SetPlatform(engine::Platform::Android);
    WriteScene("Floor1", Floor());
    WriteScene("MainScreen", Menu());
    GameManager* manager = GameManager::instance();  // its template asks the running system
    EXPECT_EQ(manager->GetPlatformId(), PlatformId::Android);
    // With no floor loaded, the manager's creation alone must not bring the controls up.
    EXPECT_EQ(world->FindFirst<engine::TouchControls>(), nullptr);  // created in a menu scene
    ASSERT_TRUE(Load(SceneId::Floor1));
    engine::TouchControls* controls = world->FindFirst<engine::TouchControls>();
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(controls->shown());
}
