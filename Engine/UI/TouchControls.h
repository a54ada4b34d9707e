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
//
// On a canvas over the whole output (area "Output"), the shown layer keeps
// its controls clear of the game picture: the picture is fitted beside them
// (into the letterbox bars where the window's shape leaves some, else a little
// smaller), so no control ever covers the hero or the ground under him. Every
// control of the layout counts, shown or not, so swapping buttons never
// resizes the picture. Controls with a TouchPlacement stand there instead when
// that leaves the larger picture (the stock layout's buttons make a column in
// the bar of a wide phone, a row under the picture on a 16:9 window).
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

struct InputFrame;
class InputSource;
class TouchButton;
class TouchDPad;
class ScreenFit;

class TouchControls : public Component {
public:
    // The stock layout, on a canvas over the whole output sized by its short side: the pad in
    // the bottom-left corner, Jump, Attack and PowerUp in a row in the bottom-right one (or a
    // column up the right edge), StoreButton (hidden) where Jump is, Pause at the bottom's
    // middle (or the top-left corner). Shown at once unless `shown` is false.
    static TouchControls* Create(World& world, bool shown = true, std::string name = "TouchControls");

    void Show();
    void Hide();
    bool shown() const { return shown_; }
    // Shows or hides one control by its name ("StoreButton", "Jump", ... or the pad's "DPad").
    bool SetControlShown(std::string_view name, bool shown);
    bool controlShown(std::string_view name) const;
    // Every control's rectangle on `screen`, in output pixels from the top-left corner.
    std::vector<UIRect> ControlRects(const ScreenFit& screen) const;
    bool keepsPictureClear() const { return keepPictureClear_; }
    // Puts the controls with a second place where they leave the larger picture on `screen`;
    // true when they stand in their second places.
    bool Arrange(const ScreenFit& screen);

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
    bool keepPictureClear_ = true;
    InputSource* source_ = nullptr;  // owned by the Input system while attached
    int keepClear_ = 0;              // the screen fit's ask, while attached
};

}  // namespace engine
