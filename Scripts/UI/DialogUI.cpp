/*
 * Copies a dialog from a template, fills it through chained setters, fades it in, and destroys it
 * after the fade-out. Builder hides the container at once, so the setters work on an unseen box
 * until ShowDialog reveals it. Clicks arrive through the method names registered here and run the
 * stored handlers. hiding_ marks a box that is on its way out.
 */
#include "Scripts/UI/DialogUI.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Resources/TemplateRef.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Scripts/Presentation/Effects/CanvasFadeEffect.h"

ENGINE_REGISTER_COMPONENT(DialogUI, "DialogUI")
ENGINE_REGISTER_METHOD(DialogUI, "OnPositiveButtonClick", &DialogUI::OnPositiveButtonClick)
ENGINE_REGISTER_METHOD(DialogUI, "OnNegativeButtonClick", &DialogUI::OnNegativeButtonClick)
ENGINE_REGISTER_METHOD(DialogUI, "OnCancelButtonClick", &DialogUI::OnCancelButtonClick)

namespace {

// An object is switched directly, a component through the object that carries it; an empty handle
// is skipped.
void SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
template <class C>
void SetShown(const engine::Handle<C>& component, bool shown) {
    if (C* c = component.get()) c->gameObject().SetActive(shown);
}

// A handler may remove the box (or build another): it runs from a copy.
void Call(const DialogUI::Handler& handler) {
    if (!handler) return;
    // Destroying the box also destroys its std::function members; the copy keeps the captured
    // values alive until the call returns.
    DialogUI::Handler copy = handler;
    copy();
}

}  // namespace

DialogUI* DialogUI::Builder() {
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    engine::Object* copy = engine::Instantiate(*world, engine::TemplateRef(kTemplatePath), {0, 0, 0});
    if (!copy) return nullptr;  // Instantiate logged why
    DialogUI* box = copy->GetComponentInChildren<DialogUI>(true);
    if (!box) {
        engine::Log::Error(std::string("template \"") + kTemplatePath + "\" carries no DialogUI");
        // The copy is already in the world, so it is removed before returning null; otherwise it
        // would stay there with no caller holding it.
        world->DestroyNow(copy);
        return nullptr;
    }
    copy->transform().SetLocalScale({1, 1, 1});
    // Offsets from the anchors, tied to the authored canvas layout.
    if (engine::RectTransform* rect = copy->GetComponent<engine::RectTransform>()) {
        const engine::Vec2 offsetMin{0, 74.42072f};
        const engine::Vec2 offsetMax{0, -203.0207f};
        // Turns the two corner offsets into a size and a pivot position. The size is (0,
        // -277.44142), which under stretched anchors means that much less than the parent's
        // height. With a pivot of 0.5, y becomes 74.42072 - 138.72071, about -64.3.
        const engine::Vec2 size = offsetMax - offsetMin;
        const engine::Vec2 pivot = rect->pivot();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition({offsetMin.x + size.x * pivot.x, offsetMin.y + size.y * pivot.y});
    }
    box->InitializeComponent();
    return box;
}

void DialogUI::Awake() {
    engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
    // A camera already assigned to the canvas is kept.
    if (canvas && !canvas->worldCamera()) canvas->SetWorldCamera(engine::Camera::main(world()));
}

void DialogUI::InitializeComponent() {
    engine::Transform* first = transform().GetChild(0);
    // Replaces any container loaded from the fields. Without a child it stays empty, and showing
    // or hiding it does nothing.
    container = first ? &first->gameObject() : nullptr;
    SetShown(container.get(), false);
}

DialogUI* DialogUI::SetMessage(std::string text) {
    if (engine::Text* t = messageText.get()) t->SetText(std::move(text));
    SetShown(positiveButton, false);
    SetShown(negativeButton, false);
    return this;
}

DialogUI* DialogUI::SetDialogType(DialogType type) {
    dialogType = type;
    // The other types are only stored. Chosen after an answer button was set, SimpleMessage hides
    // that button again, and a later change of type restores neither the hidden parts nor the
    // scale.
    if (type == DialogType::SimpleMessage) {
        SetShown(cancelButton.get(), false);
        SetShown(titleText, false);
        SetShown(positiveButton, false);
        SetShown(negativeButton, false);
        if (engine::Object* panel = dialogContainer.get()) panel->transform().SetLocalScale({0.7f, 0.7f, 1});
    }
    return this;
}

DialogUI* DialogUI::SetTitle(std::string text) {
    if (engine::Text* t = titleText.get()) t->SetText(std::move(text));
    return this;
}

DialogUI* DialogUI::SetPositiveButton(std::string labelButton, Handler handler) {
    // Replaces an earlier handler; an empty one still leaves the button shown, but its click does
    // nothing.
    handlePositiveClick = std::move(handler);
    if (engine::Text* t = positiveButtonText.get()) t->SetText(std::move(labelButton));
    SetShown(positiveButton, true);
    return this;
}

DialogUI* DialogUI::SetNegativeButton(std::string labelButton, Handler handler) {
    handleNegativeClick = std::move(handler);
    if (engine::Text* t = negativeButtonText.get()) t->SetText(std::move(labelButton));
    SetShown(negativeButton, true);
    return this;
}

DialogUI* DialogUI::SetCancelButton(Handler handler) {
    // Unlike the answer setters, this does not show its button. An empty handler brings back the
    // default, where cancelling hides the box.
    handleCancelClick = std::move(handler);
    return this;
}

void DialogUI::ShowDialog() {
    SetShown(container.get(), true);
    // Enter answers with the first shown button, without walking the focus there first.
    engine::Button* first = positiveButton && positiveButton->IsInteractable()   ? positiveButton.get()
                            : negativeButton && negativeButton->IsInteractable() ? negativeButton.get()
                                                                                 : nullptr;
    // The positive button wins over the negative one; if neither can be used, the focus stays
    // where it was.
    if (first) world().GetSystem<engine::UISystem>().SetFocus(first);
    StartRoutine(ExpandDialog());
}

engine::Routine DialogUI::ExpandDialog() {
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeIn();
}

void DialogUI::HideDialog() {
    if (hiding_) return;  // one fade-out, one removal
    // Set before the routine starts and not cleared again, so Update ignores Escape during the
    // fade as well.
    hiding_ = true;
    StartRoutine(_HideDialog());
}

engine::Routine DialogUI::_HideDialog() {
    // Waiting here holds back the removal until the fade-out is over; with no effect set, the box
    // goes without a fade.
    if (CanvasFadeEffect* fade = canvasFadeEffect.get()) co_await fade->_FadeOut();
    SetShown(container.get(), false);
    world().Destroy(&gameObject());
}

// Answering does not close the box by itself: a handler that wants it gone has to call HideDialog.
void DialogUI::OnPositiveButtonClick() { Call(handlePositiveClick); }
void DialogUI::OnNegativeButtonClick() { Call(handleNegativeClick); }

void DialogUI::OnCancelButtonClick() {
    // A handler replaces the default closing instead of adding to it.
    if (handleCancelClick)
        Call(handleCancelClick);
    else
        HideDialog();
}

void DialogUI::Update() {
    // Escape does what the cancel button does, while that button is on screen.
    if (hiding_ || !cancelButton || !cancelButton->activeInHierarchy()) return;
    const engine::Input* input = world().FindSystem<engine::Input>();
    if (input && input->GetButtonDown("Cancel")) OnCancelButtonClick();
}

// The three handlers are not listed, as they are code given to each box through its setters;
// hiding_ is left out too.
void DialogUI::Fields(engine::FieldVisitor& f) {
    f("container", container);
    f("dialogType", dialogType);
    f("canvasFadeEffect", canvasFadeEffect);
    f("messageText", messageText);
    f("titleText", titleText);
    f("dialogContainer", dialogContainer);
    f("cancelButton", cancelButton);
    f("positiveButtonText", positiveButtonText);
    f("negativeButtonText", negativeButtonText);
    f("positiveButton", positiveButton);
    f("negativeButton", negativeButton);
}
