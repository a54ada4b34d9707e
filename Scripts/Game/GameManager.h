#pragma once
// The game-wide state every subsystem consults (Loading, InGame, GameOver), the
// controls in use, the developer switches and the music of play. A persistent
// singleton copied from "Game/GameManager"; a floor that brings its own copy
// loses it at creation.
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Game/GameState.h"
#include "Scripts/Game/IFinalBossReporter.h"
#include "Scripts/Game/ISceneStateReporter.h"

class JoysticksUIController;
namespace CombatSystem2D {
class PickUpGameObject;
}
class ScreenInGameController;

class GameManager : public engine::Component, public ISceneStateReporter, public IFinalBossReporter {
public:
    // Developer switches.
    bool godMode = false;
    bool bossIsEasy = false;
    bool rebornBosses = false;
    bool noShowAds = false;
    bool giveGold = false;
    bool active = false;  // not consulted
    bool getRuntimePlatform = false;
    PlatformId platformId = PlatformId::PC;
    int runtimePlatform = 0;  // informational
    GameState gameState = GameState::Loading;
    engine::Handle<JoysticksUIController> joysticksUIController;  // not consulted
    std::vector<engine::AudioClipRef> levelMusic;
    std::vector<engine::AudioClipRef> bossMusic;
    engine::AudioClipRef winMusic;

    static engine::Handle<GameManager> _instance;
    static GameManager* instance();  // "Game/GameManager"

    bool InGame() const { return gameState == GameState::InGame; }
    bool InGameState() const { return InGame(); }
    bool InGameOverState() const { return gameState == GameState::GameOver; }
    GameState GetGameState() const { return gameState; }
    bool BossIsEasy() const { return bossIsEasy; }
    bool RebornBosses() const { return rebornBosses; }
    bool IsGodMode() const { return godMode; }
    bool NoShowADS() const { return noShowAds; }
    PlatformId GetPlatformId() const { return platformId; }

    void OpeningDoor();
    void SceneLoaded();
    void GameOver();
    void WinGame();
    void RestartGame();
    engine::Routine _RestartGame();
    engine::Routine StartGame();
    void StartClimbing() {}
    void EndClimbing() {}
    void SetPlayerHealth(float health);
    void SetPowerUpAmount(float powerUpAmount);
    // The HUD's icon shows the pickup's, or goes with none.
    void SetPowerUpPicked(CombatSystem2D::PickUpGameObject* powerUpPicked);

    void OnLoadSceneStart() override {}
    void OnNewSceneLoaded() override;
    void OnFinalBossAwake(FinalBossId finalBossId) override;
    void OnFinalBossDie(FinalBossId finalBossId) override;

    void Awake() override;
    void Start() override;
    void Fields(engine::FieldVisitor& f) override;

    // The current scene is a menu ("MainScreen", or any name outside the catalogue).
    static bool InMenuScene();

private:
    void PlayLevelMusic();
    void ShowControlsOutsideMenus();
};
