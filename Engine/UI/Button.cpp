/*
 * Turns pointer events into queued clicks, runs the handlers of a click, and lays the look of the
 * current state over a graphic. A press stores its pointer id in pressedBy_; the matching release
 * clears it and, when inside, queues the click with the UISystem rather than running handlers on
 * the spot. The state is worked out afresh from interactability, pressedBy_ and the system's focus
 * whenever it is asked for, so there is no stored state to keep in step.
 */
#include "Engine/UI/Button.h"

#include <algorithm>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UISystem.h"

ENGINE_REGISTER_COMPONENT(engine::Button, "Button")

namespace engine {

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

Graphic* Button::targetGraphic() const {
    if (Graphic* g = targetGraphic_.get()) return g;
    return GetComponent<Graphic>();
}

void Button::SetColors(Color normal, Color focused, Color pressed, Color disabled) {
    normalColor_ = normal;
    focusedColor_ = focused;
    pressedColor_ = pressed;
    disabledColor_ = disabled;
}

void Button::SetSprites(std::shared_ptr<const Sprite> focused, std::shared_ptr<const Sprite> pressed,
                        std::shared_ptr<const Sprite> disabled) {
    focusedSprite_.Set(std::move(focused));
    pressedSprite_.Set(std::move(pressed));
    disabledSprite_.Set(std::move(disabled));
}

int Button::AddListener(std::function<void()> callback) {
    // Ids count up from 1 and are not handed out again after a removal, so a stale id cannot
    // remove a newer listener.
    listeners_.push_back({nextListener_, std::move(callback)});
    return nextListener_++;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    // Copies: a handler may edit the lists, or remove this button.
    const std::vector<ButtonCall> calls = onClick_;
    const std::vector<Listener> listeners = listeners_;
    // The world and the path are fetched before the first handler runs, because this button may be
    // gone by the second.
    World& w = world();
    const std::string where = gameObject().path();
    for (const ButtonCall& call : calls) call.Invoke(w, where);
    for (const Listener& l : listeners)
        if (l.fn) l.fn();
    return true;
}

bool Button::focused() const {
    UISystem* ui = world().FindSystem<UISystem>();
    return ui && ui->focused() == this;
}

// The order of the tests is the priority: a press also takes the focus, so Pressed must be tested
// before Focused or it would not show.
ButtonState Button::state() const {
    if (!IsInteractable()) return ButtonState::Disabled;
    if (pressed()) return ButtonState::Pressed;
    if (focused()) return ButtonState::Focused;
    return ButtonState::Normal;
}

void Button::ApplyTransition() {
    Graphic* g = targetGraphic();
    if (!g) return;
    const ButtonState s = state();
    if (transition_ == ButtonTransition::ColorTint) {
        // Indexed by ButtonState, so the order must match that enum: Pressed is 2 and picks
        // pressedColor_.
        const Color tints[] = {normalColor_, focusedColor_, pressedColor_, disabledColor_};
        g->SetStateTint(tints[static_cast<int>(s)]);
    } else {
        // White replaces a tint left over from an earlier ColorTint transition.
        g->SetStateTint(Color::White());
    }
    if (transition_ == ButtonTransition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(g)) {
            const SpriteRef* swaps[] = {nullptr, &focusedSprite_, &pressedSprite_, &disabledSprite_};
            const SpriteRef* swap = swaps[static_cast<int>(s)];
            image->SetOverrideSprite(swap ? swap->sprite() : nullptr);
        }
    }
}

void Button::OnPointerDown(const PointerEvent& e) {
    if (!IsInteractable()) return;
    // A second pointer takes the press over: after pointer 0 and then 1 go down, the release of 0
    // is ignored and that of 1 can click.
    pressedBy_ = e.pointerId;
    world().GetSystem<UISystem>().SetFocus(this);
}

void Button::OnPointerUp(const PointerEvent& e, bool inside) {
    if (pressedBy_ != e.pointerId) return;
    pressedBy_ = kNoPointer;
    // Tested again because the button may have stopped being interactable since the press.
    if (inside && IsInteractable()) world().GetSystem<UISystem>().QueueClick(*this);
}

void Button::OnPointerCancel(int pointerId) {
    if (pressedBy_ == pointerId) pressedBy_ = kNoPointer;
}

void Button::Awake() { world().GetSystem<UISystem>(); }

// Forgets a held press, so the button does not come back looking pressed and the late release does
// not click.
void Button::OnDisable() { pressedBy_ = kNoPointer; }

void Button::Fields(FieldVisitor& f) {
    f("interactable", interactable_);
    f("transition", transition_);
    f("targetGraphic", targetGraphic_);
    f("normalColor", normalColor_);
    f("focusedColor", focusedColor_);
    f("pressedColor", pressedColor_);
    f("disabledColor", disabledColor_);
    f("focusedSprite", focusedSprite_);
    f("pressedSprite", pressedSprite_);
    f("disabledSprite", disabledSprite_);
    f("onClick", onClick_);
}

}  // namespace engine
