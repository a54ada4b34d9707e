/*
 * Runs the victory screen: ShowScreen fades it in, and the continue button leads to the main menu.
 * The active flag ties the steps together; it goes up when the fade-in is done and down at the
 * first press, so ContinueGame acts once per showing. The scene load is requested before the
 * fade-out, and the object is destroyed after it.
 */
#include "Scripts/UI/WinGameScreen.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UISystem.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/GameRunStats.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Hero/JoysticksUIController.h"
#include "Scripts/Presentation/Effects/CanvasFadeEffect.h"

ENGINE_REGISTER_COMPONENT(WinGameScreen, "WinGameScreen")
ENGINE_REGISTER_METHOD(WinGameScreen, "ContinueGame", &WinGameScreen::ContinueGame)

engine::Handle<WinGameScreen> WinGameScreen::_instace;

WinGameScreen* WinGameScreen::instance() { return game::FindOrCreateSingleton(_instace, "UI/Screens/WinGameScreen"); }

void WinGameScreen::Awake() {
    if (!canvasFadeEffect) canvasFadeEffect = GetComponentInChildren<CanvasFadeEffect>(true);
    engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
    // A canvas that already has a camera keeps it, and its sorting layer too.
    if (canvas && !canvas->worldCamera()) {
        canvas->SetWorldCamera(engine::Camera::main(world()));
        canvas->SetSortingLayerName("UI");
    }
}

void WinGameScreen::ShowScreen() {
    // Recorded at the request to show, before the fade has run.
    world().GetSystem<GameRunStats>().winScreenShown = true;
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) fade->Hide();
    StartRoutine(_ShowScreen());
}

engine::Routine WinGameScreen::_ShowScreen() {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeIn();
    // Presses during the fade-in are ignored, as ContinueGame returns until this is set.
    active = true;
    // Without a button the focus is left alone.
    if (engine::Button* button = GetComponentInChildren<engine::Button>())
        world().GetSystem<engine::UISystem>().SetFocus(button);
}

void WinGameScreen::ContinueGame() {
    if (!active) return;
    active = false;  // a second press must not start a second return
    StartRoutine(_ContinueGame());
    const GameManager* manager = GameManager::instance();
    // Touch controls are hidden on Android only; elsewhere this ends with the routine started.
    if (manager && manager->GetPlatformId() == PlatformId::Android)
        if (JoysticksUIController* controls = JoysticksUIController::instance()) controls->HideControls();
}

// Only the menu is asked for: a restart after the fade would reload whatever
// scene is current by then, racing the menu's load.
engine::Routine WinGameScreen::_ContinueGame() {
    if (SceneHelper* helper = SceneHelper::instance()) helper->LoadScene(SceneId::MainScreen);
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeOut();
    // Comes last, since the fade-out needs this object. Without a fade effect it follows the load
    // request directly.
    world().Destroy(&gameObject());
}

void WinGameScreen::Fields(engine::FieldVisitor& f) {
    f("canvasFadeEffect", canvasFadeEffect);
    f("active", active);
}
