/*
 * Passes a scene's title, boss music and start position on to the HUD, the audio manager and the
 * hero. Where a lookup yields null, that call does nothing and logs nothing here.
 */
#include "Scripts/Game/LevelManager.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/UI/ScreenInGameController.h"

ENGINE_REGISTER_COMPONENT(LevelManager, "LevelManager")

void LevelManager::ShowLevelText() {
    // A scene without a title leaves the HUD as it is.
    if (levelName.empty()) return;
    if (ScreenInGameController* hud = ScreenInGameController::instance()) hud->ShowLevelText(levelName);
}

void LevelManager::InBossArea() {
    if (AudioManager* audio = AudioManager::instance()) audio->StopMusic();
}

void LevelManager::StartBossBattle() {
    if (AudioManager* audio = AudioManager::instance()) audio->PlayMusic(bossMusic);
}

void LevelManager::OnLoadNewScene() {
    // Only x and y are handed over; the z of initialPosition has no effect here.
    if (PlayerController* hero = PlayerController::instance()) hero->UpdatePosition(initialPosition.x, initialPosition.y);
}

void LevelManager::Fields(engine::FieldVisitor& f) {
    f("initialPosition", initialPosition);
    f("levelName", levelName);
    f("bossMusic", bossMusic);
}
