#pragma once
// The UI service: draws every canvas through one render overlay, routes
// pointers (SDL mouse and touch in a window; the injection calls below in
// tests and headless runs) to the widget each one pressed, and moves the
// keyboard/gamepad focus between buttons.
//
// Frame order: pointer events are applied once a frame, at input polling
// (phase 1; the touch-controls layer may ask first so that its axes are
// current in the same frame). Clicks and focus moves, which run game code and
// read the Input system's names, run with the scene swap (phase 3).
// Pointer positions are output pixels from the top-left corner, y down.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/World.h"
#include "Engine/UI/PointerHandler.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class RenderSystem;
class ScreenFit;
class Window;
struct DrawList;

class UISystem : public System {
public:
    static constexpr int kMousePointer = -1;

    explicit UISystem(World& world);
    ~UISystem() override;

    // --- pointers ---------------------------------------------------------------
    void InjectPointerDown(int pointerId, Vec2 position);
    void InjectPointerMove(int pointerId, Vec2 position);
    void InjectPointerUp(int pointerId, Vec2 position);
    // The mouse, for short tests.
    void InjectClick(Vec2 position) {
        InjectPointerDown(kMousePointer, position);
        InjectPointerUp(kMousePointer, position);
    }
    bool PointerHeld(int pointerId) const;
    // Applies the pointer events queued since the last frame; once per frame, later calls do nothing.
    void UpdatePointers();

    // --- canvases -----------------------------------------------------------------
    // Root canvases, active and enabled, back to front.
    std::vector<Canvas*> CanvasesInDrawOrder();
    // The topmost graphic catching pointers at `pixel`, or null.
    Graphic* Raycast(Vec2 pixel);
    const ScreenFit& screen() const;

    // --- focus ----------------------------------------------------------------------
    Button* focused() const { return focused_.get(); }
    void SetFocus(Button* button);
    // Buttons that can take the focus on the topmost canvas that has any, in layout order.
    std::vector<Button*> NavigableButtons();
    // A click waiting for phase 3 (a pointer released over a button).
    void QueueClick(Button& button);

    void PollInput(World& world) override;
    void SwapScenes(World& world) override;

    struct Item;  // a graphic as laid out this frame (defined in the .cpp)

private:
    struct PointerEventIn {
        enum Kind { Down, Move, Up } kind;
        int id;
        Vec2 position;
    };
    struct Pointer {
        int id;
        Vec2 position;
        bool held = false;
        Handle<Component> handler;  // the widget it pressed
    };

    void Collect(std::vector<Item>& out);
    void DrawOverlay(DrawList& list);
    Component* HandlerAt(Vec2 pixel);
    Pointer& PointerFor(int id);
    void Navigate();
    void MoveFocus(Vec2 direction);
    void HookWindow();

    World& world_;
    RenderSystem& render_;
    int overlay_ = -1;
    std::vector<PointerEventIn> queued_;
    std::vector<Pointer> pointers_;
    std::uint64_t pointersFrame_ = ~std::uint64_t{0};
    std::vector<Handle<Button>> clicks_;
    Handle<Button> focused_;
    std::vector<std::string> reportedLayers_;  // unknown canvas layers, reported once each
    Vec2 lastNavigation_;                      // last frame's axes, so a held direction moves the focus once
    Window* hookedWindow_ = nullptr;           // let go by its close hook before it goes
    int sdlHook_ = -1, closeHook_ = -1;
};

}  // namespace engine
