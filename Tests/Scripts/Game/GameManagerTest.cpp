// The game manager: its state on the first tick, the HUD calls it guards, the
// boss music, the developer gold and the order of a game over.
#include <gtest/gtest.h>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "GameFlowTestSupport.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/UI/GameOverScreen.h"
#include "Scripts/UI/ScreenInGameController.h"

using namespace flowtest;

namespace {

// Put on a test copy of the game-over template: notes the game state when the screen is made.
class StateAtCreation : public engine::Component {
public:
    // Class-wide because the template creates the component and the test never holds it; the test
    // reads what Awake left here.
    static GameState seen;
    void Awake() override { seen = GameManager::instance()->GetGameState(); }
};
GameState StateAtCreation::seen = GameState::Loading;
// The quoted name is the type string a template's JSON uses, so the game-over test below can list
// this probe among the screen's components.
ENGINE_REGISTER_COMPONENT(StateAtCreation, "Test.StateAtCreation")

engine::AudioClipRef Clip(const std::string& path) {
    // A clip that fails to load marks the test as failed but does not stop it; the unloaded
    // reference is still returned.
    engine::AudioClipRef ref(path);
    std::string error;
    EXPECT_TRUE(ref.Load(error)) << error;
    return ref;
}

class FlowGameManager : public FlowTest {};

}  // namespace

TEST_F(FlowGameManager, FirstTickWithoutAHeroStaysLoading) {
    // The world starts without a scene, so the manager comes from this call and its first tick is
    // the next Step. The hero has to carry the "Player" tag before that tick.
    GameManager* manager = GameManager::instance();
    Step();
    world->CreateObject("Hero")->SetTag("Player");  // too late: the first tick has been
    Step();
    EXPECT_EQ(manager->GetGameState(), GameState::Loading);
}

TEST_F(FlowGameManager, FirstTickWithAHeroGoesInGame) {
    world->CreateObject("Hero")->SetTag("Player");
    GameManager* manager = GameManager::instance();
    EXPECT_EQ(manager->GetGameState(), GameState::Loading);
    Step();
    EXPECT_EQ(manager->GetGameState(), GameState::InGame);
}

// Four calls share one HUD, so each expectation builds on the one before: -1 leaves 5 and the
// shown icon, 2.7 becomes 2, and 0 is stored and hides the icon.
TEST_F(FlowGameManager, PowerUpAmountBelowZeroChangesNothingZeroHidesTheIcon) {
    GameManager* manager = GameManager::instance();
    ScreenInGameController* hud = ScreenInGameController::instance();
    ASSERT_TRUE(hud && hud->powerUpIcon);
    hud->UpdatePowerUpAmount(5);
    // Shown by hand, so that a hidden icon at the end can only come from the zero.
    hud->powerUpIcon->SetEnabled(true);

    manager->SetPowerUpAmount(-1);
    EXPECT_EQ(hud->powerUpsAmount, 5);
    EXPECT_TRUE(hud->powerUpIcon->enabled());

    manager->SetPowerUpAmount(2.7f);
    EXPECT_EQ(hud->powerUpsAmount, 2);
    EXPECT_TRUE(hud->powerUpIcon->enabled());

    manager->SetPowerUpAmount(0);
    EXPECT_EQ(hud->powerUpsAmount, 0);
    EXPECT_FALSE(hud->powerUpIcon->enabled());

    // The fraction is cut off, not rounded: 4.9 shows as 4, as 2.7 power-ups showed as 2.
    manager->SetPlayerHealth(4.9f);
    EXPECT_EQ(hud->health, 4);
}

TEST_F(FlowGameManager, SoulExecutorsDeathPlaysTheWinMusicAnyOtherBossTheLevelMusic) {
    GameManager* manager = GameManager::instance();
    // Three different clips, so the path of the current music tells which of the manager's lists
    // it was taken from.
    manager->levelMusic = {Clip("Audio/floor_theme.wav")};
    manager->bossMusic = {Clip("Audio/hit.wav")};
    manager->winMusic = Clip("Audio/coin.wav");
    AudioManager* audio = AudioManager::instance();
    ASSERT_NE(audio, nullptr);

    const std::pair<FinalBossId, const char*> deaths[] = {{FinalBossId::SoulExecutor, "Audio/coin.wav"},
                                                          {FinalBossId::PainlessRinho, "Audio/floor_theme.wav"},
                                                          {FinalBossId::HeavyArmor, "Audio/floor_theme.wav"}};
    // Each change fades the old music out first; the next one waits for that.
    for (const auto& [boss, music] : deaths) {
        manager->OnFinalBossAwake(boss);
        // The current music changes within the call itself, although the fade still has to run;
        // that is why it is checked before stepping.
        EXPECT_EQ(audio->currentMusic.path(), "Audio/hit.wav");
        StepSeconds(3);
        manager->OnFinalBossDie(boss);
        EXPECT_EQ(audio->currentMusic.path(), music);
        StepSeconds(3);
    }
}

TEST_F(FlowGameManager, GiveGoldWritesTheSlotEvenFromADuplicateThatGoes) {
    GameManager* registered = GameManager::instance();
    engine::Object* copy = world->CreateObject("Floor's manager");
    world->BeginConstruction();
    // The flag is set inside the construction bracket, so it is in place before the component
    // runs. The gold is read before any Step, which shows that EndConstruction alone is enough to
    // write it.
    copy->AddComponent<GameManager>()->giveGold = true;
    world->EndConstruction();
    EXPECT_EQ(save().LoadGold(), 100000);
    // A handle turns false once its object is gone, whereas the raw pointer could not be asked
    // after the Step.
    engine::Handle<engine::Object> gone(copy);
    Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(GameManager::instance(), registered);
}

TEST_F(FlowGameManager, AFloorsOwnCopyStartsTheLevelMusicAsItGoes) {
    GameManager* registered = GameManager::instance();
    Step();  // the registered manager's first tick: no hero yet, no music
    AudioManager* audio = AudioManager::instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->currentMusic.path().empty());

    world->BeginConstruction();  // a floor arriving: its hero and its copy of the manager
    world->CreateObject("Hero")->SetTag("Player");
    GameManager* copy = world->CreateObject("Floor's manager")->AddComponent<GameManager>();
    copy->levelMusic = {Clip("Audio/floor_theme.wav")};
    world->EndConstruction();
    // Checked before the Step: the copy has started its music by the time construction ends, using
    // its own levelMusic, since the registered manager was given none.
    EXPECT_EQ(audio->currentMusic.path(), "Audio/floor_theme.wav");
    Step();
    EXPECT_EQ(GameManager::instance(), registered);
}

TEST_F(FlowGameManager, GameOverShowsTheScreenBeforeTheStateChanges) {
    // Replaces the linked template in this test's assets only, and has to be written before
    // GameOver creates the screen. The probe sits on the same object, so its Awake runs while the
    // screen is being made.
    WriteTemplate("UI/Screens/GameOverScreen",
                  {{"name", "GameOverScreen"},
                   {"components",
                    {{{"type", "Canvas"}},
                     {{"type", "CanvasGroup"}},
                     {{"type", "CanvasFadeEffect"}, {"fields", {{"fadeSpeed", 10}}}},
                     {{"type", "Test.StateAtCreation"}},
                     {{"type", "GameOverScreen"}}}}});
    GameManager* manager = GameManager::instance();
    // Puts the game in play first, so that the state before the game over (InGame) differs from
    // the one after it.
    manager->SceneLoaded();
    // The value is class-wide, so it is set to something the probe must overwrite: InGame below
    // can then only come from its Awake.
    StateAtCreation::seen = GameState::Loading;
    manager->GameOver();
    EXPECT_EQ(StateAtCreation::seen, GameState::InGame);
    EXPECT_EQ(manager->GetGameState(), GameState::GameOver);
    EXPECT_EQ(save().LoadDeathsNumber(), 1);
    StepSeconds(0.5f);
    EXPECT_TRUE(GameOverScreen::instance()->active);  // faded in
}

TEST_F(FlowGameManager, DoorsAndTheWinSendTheStateToLoading) {
    GameManager* manager = GameManager::instance();
    manager->SceneLoaded();
    manager->OpeningDoor();
    EXPECT_EQ(manager->GetGameState(), GameState::Loading);
    // Back in play between the two checks; otherwise the Loading left by the door would satisfy
    // the check on WinGame as well.
    manager->SceneLoaded();
    manager->WinGame();
    EXPECT_EQ(manager->GetGameState(), GameState::Loading);
    // The routine holds Loading for about two seconds: after 114 frames (1.9 s) nothing has
    // changed, and 12 frames later (2.1 s in all) the game is in play.
    manager->StartRoutine(manager->StartGame());
    StepSeconds(1.9f);
    EXPECT_EQ(manager->GetGameState(), GameState::Loading);
    StepSeconds(0.2f);
    EXPECT_TRUE(manager->InGame());
}
