/*
 * Takes the main menu from its first fade-in to the hand-over. Awake registers the menu, reads the
 * save to decide whether continue is offered, and starts the delayed fade-in. NewGame,
 * ContinueGame, ExitGame and ShowSettings act when Accepts allows it; the first two go on through
 * Leave, which blocks further presses and starts ShowSlots or LoadLevel. Those routines fade out,
 * open what comes next and destroy this object, except that a refused LoadScene brings the menu
 * back through ShowScreen. showing_ holds the latest fade-in so that Leave and ShowScreen can stop
 * it.
 */
#include "Scripts/UI/MainScreen.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/Services/GamesService.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UISystem.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Game/SettingsManager.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/Presentation/Effects/CanvasFadeEffect.h"
#include "Scripts/Services/PlayServicesController.h"
#include "Scripts/UI/DialogUI.h"
#include "Scripts/UI/MenuDialogs.h"
#include "Scripts/UI/SettingsScreen.h"
#include "Scripts/UI/SlotsScreen.h"

ENGINE_REGISTER_COMPONENT(MainScreen, "MainScreen")
ENGINE_REGISTER_METHOD(MainScreen, "NewGame", &MainScreen::NewGame)
ENGINE_REGISTER_METHOD(MainScreen, "ContinueGame", &MainScreen::ContinueGame)
ENGINE_REGISTER_METHOD(MainScreen, "ExitGame", &MainScreen::ExitGame)
ENGINE_REGISTER_METHOD(MainScreen, "ShowLeaderBoard", &MainScreen::ShowLeaderBoard)
ENGINE_REGISTER_METHOD(MainScreen, "ShowAchievements", &MainScreen::ShowAchievements)
ENGINE_REGISTER_METHOD(MainScreen, "ShowSettings", &MainScreen::ShowSettings)

engine::Handle<MainScreen> MainScreen::_instance;

MainScreen* MainScreen::instance() { return game::FindOrCreateSingleton(_instance, kTemplatePath); }

void MainScreen::Awake() {
    if (MainScreen* other = _instance.get(); other && other != this) {
        world().Destroy(&gameObject());  // the registered menu stays
        return;
    }
    // Registering here covers a menu that was not made through instance(): another one waking
    // later finds this one and removes itself.
    _instance = this;
    if (!canvasFadeEffect) canvasFadeEffect = GetComponentInChildren<CanvasFadeEffect>(true);
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) fade->Hide();

    SaveSystem* save = SaveSystem::instance();
    SettingsManager::instance();  // the player's volumes, window and controls, from the first screen on
    currentLevel = save ? save->LoadCurrentScene() : SceneId::Floor1;
    const bool saved = save && save->HasGamesSaved();
    // Without a saved game, whatever scene the save returned is dropped in favour of Floor1.
    if (!saved) currentLevel = SceneId::Floor1;
    if (engine::Object* button = continueButton.get()) button->SetActive(saved);

    active = true;
    if (music)
        if (AudioManager* audio = AudioManager::instance()) audio->PlayMusic(music);
    UpdateMainCamera();
    showing_ = StartRoutine(StartAwake());
}

engine::Routine MainScreen::StartAwake() {
    // active is already true during this second, so a press can come before the fade-in; Leave
    // then stops the routine through showing_.
    co_await engine::Wait(1);
    co_await FadeInAndFocus();
}

// One Enter acts at once: the first button takes the focus as soon as the menu shows.
engine::Routine MainScreen::FadeInAndFocus() {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeIn();
    // Continue is preferred; with no saved game Awake has deactivated it and the focus goes to new
    // game.
    engine::Object* first = continueButton && continueButton->activeInHierarchy() ? continueButton.get()
                                                                                  : newGameButton.get();
    engine::Button* button = first ? first->GetComponent<engine::Button>() : nullptr;
    // A box open over the menu (the alert of a refused continue) keeps the focus.
    const DialogUI* box = world().FindFirst<DialogUI>();
    // A box that is already hiding does not count, so the menu still gets its focus.
    if (box && !box->hiding()) co_return;
    if (button && button->IsInteractable() && !leaving_) world().GetSystem<engine::UISystem>().SetFocus(button);
}

void MainScreen::ShowScreen() {
    // The creation's delayed fade-in would start over from transparent.
    StopRoutine(showing_);
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) fade->Hide();
    showing_ = StartRoutine(FadeInAndFocus());
}

void MainScreen::UpdateMainCamera() {
    engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (canvas && !canvas->worldCamera()) canvas->SetWorldCamera(engine::Camera::main(world()));
}

void MainScreen::PlayClick() {
    if (!clickSfx) return;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(clickSfx);
}

void MainScreen::Leave(engine::Routine routine) {
    // Set before the routine starts, so Accepts already refuses a second press. The pending
    // fade-in is stopped because it would otherwise work against the fade-out that the new routine
    // begins with.
    leaving_ = true;
    StopRoutine(showing_);
    StartRoutine(std::move(routine));
}

// The service's leaderboard or achievements panel covers the menu while it is up.
bool MainScreen::ServicePanelUp() const {
    const engine::GamesService* service = world().FindSystem<engine::GamesService>();
    return service && service->overlay().visible;
}

bool MainScreen::Accepts() const { return active && !leaving_ && !ServicePanelUp(); }

void MainScreen::NewGame() {
    if (!Accepts()) return;
    currentLevel = SceneId::Floor1;
    active = false;
    Leave(ShowSlots(true));
    PlayClick();
}

void MainScreen::ContinueGame() {
    if (!Accepts()) return;
    PlayClick();
    SaveSystem* save = SaveSystem::instance();
    if (!save) return;
    if (!save->HasOnlyOnGameSaved()) {
        Leave(ShowSlots(false));  // the menu stays active, as the slot screen may send the player back
        return;
    }
    // The scene is read again after the slot is set, since the value from Awake was taken before
    // that choice.
    save->SetDefaultSlot();
    currentLevel = save->LoadCurrentScene();
    active = false;
    Leave(LoadLevel());
}

DialogUI* MainScreen::exitDialog() const { return exitDialog_.get(); }

void MainScreen::ExitGame() {
    if (!Accepts()) return;
    PlayClick();
    // A box that is hiding may still exist, so it does not block a new question.
    if (DialogUI* open = exitDialog_.get(); open && !open->hiding()) return;  // one question at a time
    DialogUI* dialog = game::BuildExitQuestion();
    if (!dialog) return;
    dialog->ShowDialog();
    exitDialog_ = dialog;
}

void MainScreen::ShowLeaderBoard() {
    // Looser than Accepts: active is left out, but a panel already up still blocks another.
    if (leaving_ || ServicePanelUp()) return;
    if (PlayServicesController* services = PlayServicesController::instance()) services->ShowLeaderBoardUI();
}

void MainScreen::ShowAchievements() {
    if (leaving_ || ServicePanelUp()) return;
    if (PlayServicesController* services = PlayServicesController::instance()) services->ShowAchievementsUI();
}

void MainScreen::ShowSettings() {
    if (!Accepts() || SettingsScreen::BusyThisFrame()) return;
    PlayClick();
    SettingsScreen::ShowScreen();
}

engine::Routine MainScreen::ShowSlots(bool newGame) {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeOut();
    // The slot screen opens before this object, whose routine is running here, is destroyed.
    if (SlotsScreen* slots = SlotsScreen::instance()) slots->ShowScreen(newGame);
    world().Destroy(&gameObject());
}

engine::Routine MainScreen::LoadLevel() {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeOut();
    SceneHelper* helper = SceneHelper::instance();
    if (helper && !helper->LoadScene(currentLevel)) {
        // The save names a floor this build lacks: the menu comes back rather than leave an empty screen.
        active = true;
        // Must be cleared before ShowScreen: FadeInAndFocus gives no focus while leaving_ is set,
        // and Accepts would go on refusing presses.
        leaving_ = false;
        ShowScreen();
        // If this box is still open when the new fade-in ends, FadeInAndFocus finds it and leaves
        // the focus alone.
        game::ShowMissingFloorAlert(currentLevel);
        co_return;
    }
    world().Destroy(&gameObject());
}

void MainScreen::Update() {
    // Escape asks whether to leave the game; the open question handles its own Escape, and
    // the Escape that closed a service panel this frame is that panel's.
    const bool panelWasUp = panelUp_;
    // Suppose the panel is up at the tick of frame 10 and Escape closes it before the tick of
    // frame 11: panelWasUp is still true there, so the press is ignored, and panelUp_ turns false.
    // From frame 12 Escape can open the question.
    panelUp_ = ServicePanelUp();
    // exitDialog_ counts while its box exists, even when hiding; the exit button, which tests
    // hiding(), can ask again sooner.
    if (exitDialog_ || leaving_ || panelWasUp || SettingsScreen::BusyThisFrame()) return;
    const engine::Input* input = world().FindSystem<engine::Input>();
    if (input && input->GetButtonDown("Cancel")) ExitGame();
}

void MainScreen::Fields(engine::FieldVisitor& f) {
    f("music", music);
    f("clickSfx", clickSfx);
    f("continueButton", continueButton);
    f("newGameButton", newGameButton);
    f("currentLevel", currentLevel);
    f("canvasFadeEffect", canvasFadeEffect);
    f("active", active);
}
