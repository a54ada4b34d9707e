#include "Scripts/UI/PauseScreen.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/TouchControls.h"
#include "Engine/UI/UISystem.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/Presentation/Effects/CanvasFadeEffect.h"
#include "Scripts/UI/ScreenInGameController.h"
#include "Scripts/UI/SettingsScreen.h"

ENGINE_REGISTER_COMPONENT(PauseScreen, "PauseScreen")
ENGINE_REGISTER_METHOD(PauseScreen, "Resume", &PauseScreen::Resume)
ENGINE_REGISTER_METHOD(PauseScreen, "OpenSettings", &PauseScreen::OpenSettings)
ENGINE_REGISTER_METHOD(PauseScreen, "QuitToMenu", &PauseScreen::QuitToMenu)

engine::Handle<PauseScreen> PauseScreen::_instance;
int PauseScreen::pausesShown = 0;

PauseScreen* PauseScreen::ShowScreen() {
    if (PauseScreen* open = _instance.get()) return open;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    return game::InstantiateSingletonTemplate<PauseScreen>(*world, kTemplatePath);
}

void PauseScreen::Awake() {
    if (PauseScreen* other = _instance.get(); other && other != this) {
        world().Destroy(&gameObject());
        return;
    }
    _instance = this;
    ++pausesShown;
    // The screen, its fade and its buttons go on while everything under it holds.
    engine::Object* root = &gameObject();
    while (root->parent()) root = root->parent();
    root->SetPauseMode(engine::PauseMode::RunsWhilePaused);
    world().SetPaused(true);

    engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (canvas && !canvas->worldCamera()) canvas->SetWorldCamera(engine::Camera::main(world()));
    if (!canvasFadeEffect) canvasFadeEffect = GetComponentInChildren<CanvasFadeEffect>(true);
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) fade->FadeIn();
    // A phone's on-screen pad would sit over the buttons and steer nothing.
    if (engine::TouchControls* touch = world().FindFirst<engine::TouchControls>(); touch && touch->shown()) {
        touch->Hide();
        hiddenTouch_ = touch;
    }
    if (engine::Object* first = resumeButton.get())
        if (engine::Button* button = first->GetComponent<engine::Button>())
            world().GetSystem<engine::UISystem>().SetFocus(button);
}

void PauseScreen::Update() {
    // The settings over the screen handle their own Escape, the one that closes them included.
    if (closing_ || SettingsScreen::BusyThisFrame()) return;
    const engine::Input* input = world().FindSystem<engine::Input>();
    if (!input) return;
    // The pad's Start also picks on screens: that press is the focused button's.
    const bool pause = input->GetButtonDown("Pause") && !input->GetButtonDown("Submit");
    if (pause || input->GetButtonDown("Cancel")) Resume();
}

void PauseScreen::PlayClick() {
    if (!clickSfx) return;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(clickSfx);
}

void PauseScreen::Close(bool backToPlay) {
    closing_ = true;
    world().SetPaused(false);
    if (engine::TouchControls* touch = hiddenTouch_.get(); touch && backToPlay) touch->Show();
    if (ScreenInGameController* hud = ScreenInGameController::_instance.get()) hud->ForgetFocusLosses();
    world().Destroy(&gameObject());
}

void PauseScreen::Resume() {
    if (closing_ || SettingsScreen::BusyThisFrame()) return;
    PlayClick();
    Close(true);
}

void PauseScreen::OpenSettings() {
    if (closing_ || SettingsScreen::BusyThisFrame()) return;
    PlayClick();
    SettingsScreen::ShowScreen();
}

void PauseScreen::QuitToMenu() {
    if (closing_ || SettingsScreen::BusyThisFrame()) return;
    PlayClick();
    // As at a floor's exit: play stops, the loader saves the hero's progress and the play time.
    if (GameManager* manager = GameManager::_instance.get()) manager->OpeningDoor();
    if (SceneHelper* helper = SceneHelper::instance()) helper->LoadScene(SceneId::MainScreen);
    Close(false);
}

void PauseScreen::OnDestroy() {
    if (_instance.get() != this) return;
    // A pause screen that goes any other way (a scene swap, the end of the run) lets play go on.
    world().SetPaused(false);
}

void PauseScreen::Fields(engine::FieldVisitor& f) {
    f("resumeButton", resumeButton);
    f("canvasFadeEffect", canvasFadeEffect);
    f("clickSfx", clickSfx);
}
