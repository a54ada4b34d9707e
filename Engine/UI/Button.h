#pragma once
// A pressable button. A pointer press and release both over it clicks it; the
// keyboard or gamepad moves the focus between the buttons of the top canvas
// and "Submit" clicks the focused one. A click calls the onClick list (wired
// in documents, called by name) and then the callbacks added in code. Its
// look follows its state (normal, focused, pressed, disabled) by tinting its
// target graphic or swapping that image's sprite. A button that is not
// interactable, or sits under a non-interactable canvas group, can be neither
// clicked nor focused.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Render/SpriteRef.h"
#include "Engine/UI/ButtonCall.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/PointerHandler.h"

namespace engine {

enum class ButtonTransition { None = 0, ColorTint = 1, SpriteSwap = 2 };
enum class ButtonState { Normal, Focused, Pressed, Disabled };

template <>
struct EnumNames<ButtonTransition> {
    static constexpr std::pair<int, const char*> values[] = {{0, "None"}, {1, "ColorTint"}, {2, "SpriteSwap"}};
};

class Button : public Component, public IPointerHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Interactable, active and enabled, and allowed by every canvas group above it.
    bool IsInteractable() const;

    ButtonTransition transition() const { return transition_; }
    void SetTransition(ButtonTransition t) { transition_ = t; }
    // The graphic that shows the state; the Graphic on this object when none is set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { targetGraphic_.Reset(g); }
    void SetColors(Color normal, Color focused, Color pressed, Color disabled);
    void SetSprites(std::shared_ptr<const Sprite> focused, std::shared_ptr<const Sprite> pressed,
                    std::shared_ptr<const Sprite> disabled);

    std::vector<ButtonCall>& onClick() { return onClick_; }
    // Called after the onClick list on every click; returns an id for RemoveListener.
    int AddListener(std::function<void()> callback);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }

    // Clicks now when interactable (what a release or Submit does); false when ignored.
    bool Click();
    ButtonState state() const;
    bool focused() const;
    bool pressed() const { return pressedBy_ != kNoPointer; }

    // Lays the state's look over the target graphic; the UI system calls it before drawing.
    void ApplyTransition();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool inside) override;
    void OnPointerCancel(int pointerId) override;
    void Awake() override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;

private:
    static constexpr int kNoPointer = -1000000;

    bool interactable_ = true;
    ButtonTransition transition_ = ButtonTransition::ColorTint;
    Handle<Graphic> targetGraphic_;
    Color normalColor_ = Color::White();
    Color focusedColor_{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    SpriteRef focusedSprite_, pressedSprite_, disabledSprite_;
    std::vector<ButtonCall> onClick_;
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    int pressedBy_ = kNoPointer;
};

}  // namespace engine
