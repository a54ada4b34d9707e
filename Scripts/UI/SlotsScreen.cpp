/*
 * Runs the save-slot screen from fade-in to removal. ShowScreen stores the mode, decides which
 * slots can be pressed, then fades in and places the focus. Two flags steer the rest: picked_ goes
 * up when a slot item reports that it is creating or loading, leaving_ when a way out has begun.
 * ReturnToMainScreen yields to both, HideScreen to leaving_ alone, since it is the normal end of a
 * pick. Both ways out fade and then destroy the object, with the menu opened in between on the way
 * back.
 */
#include "Scripts/UI/SlotsScreen.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Presentation/Effects/CanvasFadeEffect.h"
#include "Scripts/UI/DialogUI.h"
#include "Scripts/UI/MainScreen.h"
#include "Scripts/UI/SlotItemUI.h"

ENGINE_REGISTER_COMPONENT(SlotsScreen, "SlotsScreen")
ENGINE_REGISTER_METHOD(SlotsScreen, "ReturnToMainScreen", &SlotsScreen::ReturnToMainScreen)

engine::Handle<SlotsScreen> SlotsScreen::_instance;

SlotsScreen* SlotsScreen::instance() { return game::FindOrCreateSingleton(_instance, kTemplatePath); }

void SlotsScreen::Awake() {
    // A second copy removes itself and returns at once, so _instance stays with the first.
    if (SlotsScreen* other = _instance.get(); other && other != this) {
        world().Destroy(&gameObject());
        return;
    }
    _instance = this;
    if (!canvasFadeEffect) canvasFadeEffect = GetComponentInChildren<CanvasFadeEffect>(true);
    // Starts hidden, so that the screen appears through the fade begun in ShowScreen.
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) fade->Hide();
    UpdateMainCamera();
}

void SlotsScreen::UpdateMainCamera() {
    engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
    // A camera already set on the canvas is kept.
    if (canvas && !canvas->worldCamera()) canvas->SetWorldCamera(engine::Camera::main(world()));
}

void SlotsScreen::SetHeader(std::string text) {
    if (engine::Text* header = slotHeaderText.get()) header->SetText(std::move(text));
}

void SlotsScreen::ShowScreen(bool isNewGame) {
    // Kept for later as well: SlotItemUI asks IsNewGame when its button is pressed.
    newGame = isNewGame;
    SetHeader(newGame ? "Create Game" : "Load Game");
    // An empty slot has nothing to load: the items were made before the screen knew why it opened.
    for (const engine::Handle<SlotItemUI>& item : slotsUI)
        if (SlotItemUI* slot = item.get())
            if (engine::Button* button = slot->selectButton.get()) button->SetInteractable(newGame || slot->gameData);
    StartRoutine(FadeInAndFocus());
}

engine::Routine SlotsScreen::FadeInAndFocus() {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeIn();
    // A slot or the back button may have been pressed during the fade; the focus is then no longer
    // wanted.
    if (picked_ || leaving_) co_return;
    engine::Button* first = nullptr;
    // The first pressable slot gets the focus: when loading with slot 0 empty and slot 1 in use,
    // that is slot 1. If no slot qualifies, the back button is tried.
    for (const engine::Handle<SlotItemUI>& item : slotsUI) {
        SlotItemUI* slot = item.get();
        engine::Button* button = slot ? slot->selectButton.get() : nullptr;
        if (button && button->IsInteractable()) {
            first = button;
            break;
        }
    }
    if (!first && backButton && backButton->IsInteractable()) first = backButton.get();
    if (first) world().GetSystem<engine::UISystem>().SetFocus(first);
}

void SlotsScreen::HideScreen() {
    // One fade-out and one Destroy per showing, however often this is called.
    if (leaving_) return;
    leaving_ = true;
    StartRoutine(_HideScreen());
}

engine::Routine SlotsScreen::_HideScreen() {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeOut();
    world().Destroy(&gameObject());
}

void SlotsScreen::ReturnToMainScreen() {
    // Once a slot is picked the game is on its way; going back then would strand it.
    if (leaving_ || picked_) return;
    leaving_ = true;
    if (engine::Button* back = backButton.get()) back->SetInteractable(false);  // one press, one menu
    StartRoutine(_ReturnToMainScreen());
}

engine::Routine SlotsScreen::_ReturnToMainScreen() {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeOut();
    // The menu comes up after the fade-out but before Destroy.
    if (MainScreen* menu = MainScreen::instance()) menu->ShowScreen();
    world().Destroy(&gameObject());
}

void SlotsScreen::DisableSlots() {
    // Set even if the list holds no live items, because SelectItem and ReturnToMainScreen both
    // test this flag.
    picked_ = true;
    for (const engine::Handle<SlotItemUI>& item : slotsUI)
        if (SlotItemUI* slot = item.get()) slot->DisableSlot();
    if (engine::Button* back = backButton.get()) back->SetInteractable(false);
}

void SlotsScreen::ShowMessage(std::string text) {
    if (DialogUI* dialog = DialogUI::Builder()) {
        dialog->SetDialogType(DialogType::SimpleMessage)->SetMessage(std::move(text));
        dialog->ShowDialog();
        // Remembered so that OnLoadRefused can close it. If Builder gives no dialog, the header
        // alone carries the news.
        message_ = dialog;
    }
}

void SlotsScreen::OnLoadRefused() {
    if (DialogUI* open = message_.get()) open->HideDialog();
    // Has to be cleared first, or ReturnToMainScreen would return without doing anything. The slot
    // buttons stay disabled, as the screen is on its way out.
    picked_ = false;
    ReturnToMainScreen();
}

void SlotsScreen::OnCreatingSlot() {
    SetHeader("Creating Game");
    ShowMessage("Creating Game");
    DisableSlots();
}

void SlotsScreen::OnSlotCreated() {
    SetHeader("Game Created");
    ShowMessage("Game Created");
    DisableSlots();
}

void SlotsScreen::OnLoading() {
    SetHeader("Loading Data..");
    ShowMessage("Loading Data..");
    // Sets picked_ too, so from here on Cancel is ignored until a refused load clears it.
    DisableSlots();
}

void SlotsScreen::Update() {
    const engine::Input* input = world().FindSystem<engine::Input>();
    // Needs no guard of its own: ReturnToMainScreen turns down presses after a pick or during a
    // fade-out.
    if (input && input->GetButtonDown("Cancel")) ReturnToMainScreen();  // Escape is the back button
}

// picked_, leaving_ and message_ are not listed; they belong to a single showing and start out
// clear.
void SlotsScreen::Fields(engine::FieldVisitor& f) {
    f("canvasFadeEffect", canvasFadeEffect);
    f("slotHeaderText", slotHeaderText);
    f("slotsUI", slotsUI);
    f("backButton", backButton);
    f("newGame", newGame);
}
