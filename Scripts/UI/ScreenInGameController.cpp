#include "Scripts/UI/ScreenInGameController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Input/Input.h"
#include "Engine/Services/Application.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Game/SceneId.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/UI/BarFragment.h"
#include "Scripts/UI/DialogUI.h"
#include "Scripts/UI/PauseScreen.h"
#include "Scripts/UI/SettingsScreen.h"
#include "Scripts/UI/StoreScreen.h"

ENGINE_REGISTER_COMPONENT(ScreenInGameController, "ScreenInGameController")
ENGINE_REGISTER_METHOD(ScreenInGameController, "PauseGame", &ScreenInGameController::PauseGame)

engine::Handle<ScreenInGameController> ScreenInGameController::_instance;

ScreenInGameController* ScreenInGameController::instance() {
    return game::FindOrCreateSingleton(_instance, "UI/Screens/HUD");
}

std::string ScreenInGameController::FormatPlayTime(float seconds) {
    if (!(seconds > 0)) seconds = 0;  // NaN and negatives read as no time
    const long whole = static_cast<long>(std::floor(seconds));
    char out[32];
    std::snprintf(out, sizeof out, "%02ld:%02ld", whole / 60, whole % 60);
    return out;
}

void ScreenInGameController::Awake() {
    if (ScreenInGameController* known = _instance.get(); known && known != this) {
        world().Destroy(&gameObject());
        return;
    }
    UpdateMainCamera();
    ShowOnFloorsOnly();
}

void ScreenInGameController::Update() {
    // The play time stands still while loading and after a game over.
    GameManager* manager = GameManager::_instance.get();
    if (!manager || !manager->InGame()) return;
    // A HUD made in the middle of a floor has not read the slot's time yet. A slot switched
    // under a running floor takes effect at the next scene change, after this time is saved.
    if (!timeSlot_) ReadTimePlaying();
    timePlaying += world().time().deltaTime;

    // Escape or the pad's Start pauses; so does the window losing the player's attention.
    const int losses = world().GetSystem<engine::Application>().focusLosses();
    const bool lostFocus = losses != focusLossesSeen_;
    focusLossesSeen_ = losses;
    const engine::Input* input = world().FindSystem<engine::Input>();
    if (lostFocus || (input && input->GetButtonDown("Pause"))) PauseGame();
}

bool ScreenInGameController::CanPause() const {
    const GameManager* manager = GameManager::_instance.get();
    if (!manager || !manager->InGame() || world().paused() || PauseScreen::IsShown()) return false;
    if (SettingsScreen::BusyThisFrame() || world().FindFirst<StoreScreen>()) return false;
    const DialogUI* box = world().FindFirst<DialogUI>();
    return !box || box->hiding();
}

void ScreenInGameController::ForgetFocusLosses() {
    focusLossesSeen_ = world().GetSystem<engine::Application>().focusLosses();
}

void ScreenInGameController::PauseGame() {
    if (CanPause()) PauseScreen::ShowScreen();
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

// Fragment i is full exactly when i < value, so 2.7 fills two.
void Fill(const std::vector<engine::Handle<BarFragment>>& bar, float value) {
    for (std::size_t i = 0; i < bar.size(); ++i)
        if (BarFragment* fragment = bar[i].get()) {
            if (static_cast<float>(i) < value) fragment->PutBar();
            else fragment->RemoveBar();
        }
}
}  // namespace

void ScreenInGameController::UpdateHealth(int value) {
    health = static_cast<float>(value);
    Fill(healthFragments, health);
    Show(healthText, std::to_string(value));
}

void ScreenInGameController::UpdatePowerUpAmount(int value) {
    powerUpsAmount = static_cast<float>(value);
    Fill(powerUpFragments, powerUpsAmount);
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

engine::Routine ScreenInGameController::_ShowLevelText(std::string text) {
    engine::Animator* animator = levelTextAnimator.get();
    if (animator && animator->HasState("FadeIn") && animator->HasState("FadeOut")) {
        animator->Play("FadeIn");
        Show(levelText, text);
        co_await engine::Wait(kLevelTextSeconds);
        if (engine::Animator* still = levelTextAnimator.get()) still->Play("FadeOut");
        co_return;
    }
    if (engine::Text* label = levelText.get()) {
        label->gameObject().SetActive(true);
        engine::Color c = label->color();
        c.a = 0;
        label->SetColor(c);
    }
    StartBannerFade(1, false);
    Show(levelText, text);
    co_await engine::Wait(kLevelTextSeconds);
    StartBannerFade(0, true);
}

void ScreenInGameController::StartBannerFade(float to, bool hideAtEnd) {
    StartRoutine(FadeBanner(to, hideAtEnd, ++bannerToken_));
}

// Steps the banner's alpha towards `to` once a frame; a newer fade takes over from this one.
engine::Routine ScreenInGameController::FadeBanner(float to, bool hideAtEnd, int token) {
    const float step = levelTextFadeTime > 0 ? world().time().deltaTime / levelTextFadeTime : 1;
    while (token == bannerToken_) {
        engine::Text* label = levelText.get();
        if (!label) co_return;
        engine::Color c = label->color();
        c.a = c.a < to ? std::min(to, c.a + step) : std::max(to, c.a - step);
        label->SetColor(c);
        if (c.a == to) {
            if (hideAtEnd) label->gameObject().SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void ScreenInGameController::ReadTimePlaying() {
    SaveSystem* save = SaveSystem::instance();
    if (!save) return;
    timeSlot_ = SaveSystem::currentSlot;
    timePlaying = save->LoadTimePlaying(*timeSlot_);
}

void ScreenInGameController::OnLoadSceneStart() {
    const std::string& leaving = world().activeSceneName();
    const std::optional<SceneId> scene = ParseSceneId(leaving);
    leavingMenu_ = leaving.empty() || (scene && SceneHelper::IsMenuScene(*scene));
    // Nothing is played in a menu: what the HUD holds there is an earlier run's time, and
    // the slot may have been wiped for a new game meanwhile.
    if (leavingMenu_) return;
    if (SaveSystem* save = SaveSystem::instance()) save->SaveTimePlaying(timeSlot_.value_or(SaveSystem::currentSlot), timePlaying);
}

void ScreenInGameController::OnNewSceneLoaded() {
    // Within one run the HUD carries the time from floor to floor; it is read back on the
    // first floor, after a menu, and whenever the current slot is not the one it counts for.
    if (timePlaying == 0 || leavingMenu_ || timeSlot_ != SaveSystem::currentSlot) ReadTimePlaying();
    leavingMenu_ = false;
    ShowOnFloorsOnly();
}

void ScreenInGameController::ShowOnFloorsOnly() {
    engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas) return;
    // A world without a scene yet is a test or a tool building a HUD by hand: keep it drawn.
    const std::string& name = world().activeSceneName();
    const std::optional<SceneId> scene = ParseSceneId(name);
    canvas->SetEnabled(name.empty() || (scene && SceneHelper::IsFloor(*scene)));
}

void ScreenInGameController::Fields(engine::FieldVisitor& f) {
    f("powerUpIcon", powerUpIcon);
    f("health", health);
    f("powerUpsAmount", powerUpsAmount);
    f("timePlaying", timePlaying);
    f("healthFragments", healthFragments);
    f("powerUpFragments", powerUpFragments);
    f("levelText", levelText);
    f("levelTextAnimator", levelTextAnimator);
    f("levelTextFadeTime", levelTextFadeTime);
    f("healthText", healthText);
    f("powerUpText", powerUpText);
    f("applesNumberText", applesNumberText);
    f("goldText", goldText);
}
