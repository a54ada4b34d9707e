#pragma once
// The on-screen controls for phones: a direction pad giving the axis pair
// "DPad" ("DPad.x", "DPad.y" in [-1, 1]) and the buttons "Jump", "Attack",
// "PowerUp" and "StoreButton", on a screen canvas in the "UI" layer, driven by
// touch or the mouse (each finger holds its own control). While shown the
// layer is an input source of the Input system; hidden or absent, everything
// it names reads zero and false.
//
// The layout is a UI tree: this component on the root (with its Canvas), a
// TouchDPad and TouchButtons on objects below. Create() builds the stock
// layout in code; a template can author its own with the same components.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

struct InputFrame;
class InputSource;
class TouchButton;
class TouchDPad;

class TouchControls : public Component {
public:
    // The stock layout: pad bottom-left, Jump, Attack and PowerUp bottom-right, StoreButton
    // (hidden) above them. Shown at once unless `shown` is false.
    static TouchControls* Create(World& world, bool shown = true, std::string name = "TouchControls");

    void Show();
    void Hide();
    bool shown() const { return shown_; }
    // Shows or hides one control by its name ("StoreButton", "Jump", ... or the pad's "DPad").
    bool SetControlShown(std::string_view name, bool shown);
    bool controlShown(std::string_view name) const;

    // What the layer reports now (zero and false while hidden).
    Vec2 direction() const;
    bool ButtonHeld(std::string_view name) const;
    // Writes this frame's axes and buttons (the source added to Input calls it).
    void Fill(InputFrame& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;

private:
    std::vector<TouchDPad*> Pads() const;
    std::vector<TouchButton*> Buttons() const;
    void Attach();
    void Detach();
    void SetCanvasShown(bool on);

    bool shown_ = true;
    InputSource* source_ = nullptr;  // owned by the Input system while attached
};

}  // namespace engine
