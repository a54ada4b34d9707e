#pragma once
// What a widget under a pointer hears. The UI system finds the topmost
// graphic under a press, walks up from its object to the first component
// implementing this, and sends that component the rest of the gesture
// (drags and the release), whatever it passes over: each pointer (the mouse,
// each finger) keeps the widget it pressed.
#include "Engine/Core/Math.h"

namespace engine {

struct PointerEvent {
    int pointerId = 0;  // UISystem::kMousePointer for the mouse, the finger's id for a touch
    Vec2 position;      // output pixels from the top-left corner, y down
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    // `inside`: the release is over this same widget.
    virtual void OnPointerUp(const PointerEvent&, bool inside) { (void)inside; }
    // The gesture was cut short (the widget was disabled, hidden or removed mid-press).
    virtual void OnPointerCancel(int pointerId) { (void)pointerId; }
};

}  // namespace engine
