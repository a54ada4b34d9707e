/*
 * Holds the play state that other code reads through instance() and changes it on request:
 * OpeningDoor and WinGame leave play for Loading, SceneLoaded and StartGame enter InGame, and
 * GameOver ends the run. It also picks the music and forwards health and power-up values to the
 * HUD. Other singletons are looked up at the time of use, and those tested for null are skipped
 * when absent. Awake settles which copy survives.
 */
#include "Scripts/Game/GameManager.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/Services/Adverts.h"
#include "Engine/Services/Application.h"
#include "Scripts/CombatSystem2D/PowerUps/PickUpGameObject.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Hero/JoysticksUIController.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/Game/SettingsManager.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/UI/GameOverScreen.h"
#include "Scripts/UI/ScreenInGameController.h"

ENGINE_REGISTER_COMPONENT(GameManager, "GameManager")

engine::Handle<GameManager> GameManager::_instance;

GameManager* GameManager::instance() { return game::FindOrCreateSingleton(_instance, "Game/GameManager"); }

bool GameManager::InMenuScene() {
    SceneHelper* helper = SceneHelper::instance();
    // Without a SceneHelper the scene is taken to be the main screen.
    const SceneId current = helper ? helper->GetCurrentSceneId() : SceneId::MainScreen;
    return SceneHelper::IsMenuScene(current);
}

void GameManager::Awake() {
    // Gold first, even on a duplicate that is about to go: the switch is about the slot, not the copy.
    if (giveGold)
        if (SaveSystem* save = SaveSystem::instance()) save->SaveGold(100000);
    // Reads the handle directly, because instance() can create a manager. An empty handle means
    // this copy is not a duplicate.
    const GameManager* registered = _instance.get();
    const bool duplicate = registered && registered != this;
    // There is no return here: the platform, controls and adverts steps below run on a duplicate
    // as well.
    if (duplicate) world().Destroy(&gameObject());
    else SettingsManager::instance();  // a run started on a floor has the player's settings too
    // When this switch is off, platformId keeps the value from its field. When it is on, Android
    // maps to Android and every other platform to PC.
    if (getRuntimePlatform) {
        const engine::Platform platform = world().GetSystem<engine::Application>().platform();
        runtimePlatform = static_cast<int>(platform);
        platformId = platform == engine::Platform::Android ? PlatformId::Android : PlatformId::PC;
    }
    ShowControlsOutsideMenus();
    world().GetSystem<engine::Adverts>().Initialize();
    // The copy a floor brings is how a floor starts its music: it goes at the end of this
    // frame and never reaches a first tick, so it takes that step now (the floor's
    // objects all exist while creation calls run).
    if (duplicate) Start();
}

void GameManager::Start() {
    // A tagged player is what marks the scene as playable; without one the state stays as it was.
    // On a duplicate this sets the duplicate's own gameState, not the survivor's, so what lasts is
    // the music, taken from the duplicate's levelMusic list.
    if (world().FindWithTag("Player")) {
        gameState = GameState::InGame;
        PlayLevelMusic();
    }
}

void GameManager::ShowControlsOutsideMenus() {
    if (platformId == PlatformId::Android && !InMenuScene())
        if (JoysticksUIController* controls = JoysticksUIController::instance()) controls->ShowControls();
}

void GameManager::PlayLevelMusic() {
    if (AudioManager* audio = AudioManager::instance()) audio->PlayMusic(levelMusic);
}

void GameManager::OpeningDoor() { gameState = GameState::Loading; }

// Shows the touch controls without the menu test that ShowControlsOutsideMenus makes, so it is
// meant for scenes of play.
void GameManager::SceneLoaded() {
    gameState = GameState::InGame;
    if (platformId == PlatformId::Android)
        if (JoysticksUIController* controls = JoysticksUIController::instance()) controls->ShowControls();
}

void GameManager::GameOver() {
    // The screen comes up first: listeners of the state change find it already there.
    if (GameOverScreen* screen = GameOverScreen::instance()) screen->ShowScreen();
    gameState = GameState::GameOver;
}

// Winning has no state of its own: Loading makes InGame() false, so checks that require play, like
// the one in DebugWinTrigger, fail from here on.
void GameManager::WinGame() { gameState = GameState::Loading; }

void GameManager::RestartGame() { StartRoutine(_RestartGame()); }

engine::Routine GameManager::_RestartGame() {
    if (SceneHelper* helper = SceneHelper::instance()) co_await helper->ReloadScene();
}

engine::Routine GameManager::StartGame() {
    // The state and the music change only after these two seconds; until then InGame() answers
    // from the earlier state.
    co_await engine::Wait(2);
    gameState = GameState::InGame;
    PlayLevelMusic();
}

void GameManager::SetPlayerHealth(float health) {
    // The cast drops the fraction, so a health of 0.9 is passed on as 0.
    if (ScreenInGameController* hud = ScreenInGameController::instance()) hud->UpdateHealth(static_cast<int>(health));
}

void GameManager::SetPowerUpAmount(float powerUpAmount) {
    // Comparisons with NaN are false, so this negated form stops it, where a plain powerUpAmount <
    // 0 would let it through to the int cast.
    if (!(powerUpAmount >= 0)) return;  // NaN too
    ScreenInGameController* hud = ScreenInGameController::instance();
    if (!hud) return;
    hud->UpdatePowerUpAmount(static_cast<int>(powerUpAmount));
    // Tests the float and not the truncated number: 0.4 is passed on as 0 but keeps the icon,
    // while exactly 0 clears it.
    if (powerUpAmount == 0) hud->UpdatePowerUpIcon(nullptr);
}

void GameManager::SetPowerUpPicked(CombatSystem2D::PickUpGameObject* powerUpPicked) {
    ScreenInGameController* hud = ScreenInGameController::instance();
    if (!hud) return;
    hud->UpdatePowerUpIcon(powerUpPicked ? powerUpPicked->GetUIIcon() : nullptr);
}

void GameManager::OnNewSceneLoaded() { ShowControlsOutsideMenus(); }

void GameManager::OnFinalBossAwake(FinalBossId) {
    if (AudioManager* audio = AudioManager::instance()) audio->PlayMusic(bossMusic);
}

// Only the death of SoulExecutor plays winMusic; after another boss the level list takes over
// again from bossMusic. The gameState is not touched here.
void GameManager::OnFinalBossDie(FinalBossId finalBossId) {
    AudioManager* audio = AudioManager::instance();
    if (!audio) return;
    if (finalBossId == FinalBossId::SoulExecutor)
        audio->PlayMusic(winMusic);
    else
        audio->PlayMusic(levelMusic);
}

void GameManager::Fields(engine::FieldVisitor& f) {
    f("godMode", godMode);
    f("bossIsEasy", bossIsEasy);
    f("rebornBosses", rebornBosses);
    f("noShowAds", noShowAds);
    f("giveGold", giveGold);
    f("active", active);
    f("getRuntimePlatform", getRuntimePlatform);
    f("platformId", platformId);
    f("runtimePlatform", runtimePlatform);
    f("gameState", gameState);
    f("joysticksUIController", joysticksUIController);
    f("levelMusic", levelMusic);
    f("bossMusic", bossMusic);
    f("winMusic", winMusic);
}
