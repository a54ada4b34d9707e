#include "Scripts/UI/ScreenInGameController.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Persistence/SaveSystem.h"

ENGINE_REGISTER_COMPONENT(ScreenInGameController, "ScreenInGameController")

engine::Handle<ScreenInGameController> ScreenInGameController::_instance;

ScreenInGameController* ScreenInGameController::instance() {
    return game::FindOrCreateSingleton(_instance, "UI/Screens/HUD");
}

void ScreenInGameController::Awake() {
    if (ScreenInGameController* known = _instance.get(); known && known != this) {
        world().Destroy(&gameObject());
        return;
    }
    UpdateMainCamera();
}

void ScreenInGameController::Update() {
    // The play time stands still while loading and after a game over.
    if (GameManager* manager = GameManager::_instance.get(); manager && manager->InGame())
        timePlaying += world().time().deltaTime;
}

void ScreenInGameController::UpdateMainCamera() {
    engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas || canvas->worldCamera()) return;
    canvas->SetWorldCamera(engine::Camera::main(world()));
    canvas->SetSortingLayerName("UI");
}

namespace {
void Show(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}
}  // namespace

void ScreenInGameController::UpdateHealth(int value) {
    health = static_cast<float>(value);
    Show(healthText, std::to_string(value));
}

void ScreenInGameController::UpdatePowerUpAmount(int value) {
    powerUpsAmount = static_cast<float>(value);
    Show(powerUpText, std::to_string(value));
}

void ScreenInGameController::UpdatePowerUpIcon(std::shared_ptr<const engine::Sprite> sprite) {
    engine::Image* icon = powerUpIcon.get();
    if (!icon) return;
    icon->SetEnabled(sprite != nullptr);
    if (sprite) icon->SetSprite(std::move(sprite));
}

void ScreenInGameController::UpdateApples(int apples) { Show(applesNumberText, "X" + std::to_string(apples)); }
void ScreenInGameController::UpdateGold(int gold) { Show(goldText, "X" + std::to_string(gold)); }

void ScreenInGameController::ShowLevelText(const std::string& text) { StartRoutine(_ShowLevelText(text)); }

// Without an animator on the banner, showing and hiding its object stands in for the two fades.
void ScreenInGameController::PlayBanner(const char* state, bool shown) {
    if (engine::Animator* animator = levelTextAnimator.get(); animator && animator->HasState(state)) {
        animator->Play(state);
        return;
    }
    if (engine::Text* t = levelText.get()) t->gameObject().SetActive(shown);
}

engine::Routine ScreenInGameController::_ShowLevelText(std::string text) {
    PlayBanner("FadeIn", true);
    Show(levelText, text);
    co_await engine::Wait(3);
    PlayBanner("FadeOut", false);
}

void ScreenInGameController::OnLoadSceneStart() {
    if (SaveSystem* save = SaveSystem::instance()) save->SaveTimePlaying(timePlaying);
}

void ScreenInGameController::OnNewSceneLoaded() {
    // Only the first floor of a run reads the time back; after that the HUD carries it.
    if (timePlaying == 0)
        if (SaveSystem* save = SaveSystem::instance()) timePlaying = save->LoadTimePlaying();
}

void ScreenInGameController::Fields(engine::FieldVisitor& f) {
    f("powerUpIcon", powerUpIcon);
    f("health", health);
    f("powerUpsAmount", powerUpsAmount);
    f("timePlaying", timePlaying);
    f("levelText", levelText);
    f("levelTextAnimator", levelTextAnimator);
    f("healthText", healthText);
    f("powerUpText", powerUpText);
    f("applesNumberText", applesNumberText);
    f("goldText", goldText);
}
