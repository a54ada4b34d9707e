/*
 * Turns one finger's position into a direction. The first pointer to press owns the pad until it
 * lifts, is cancelled or the pad is disabled, and all three ends meet in OnPointerCancel, which
 * zeroes the direction.
 */
#include "Engine/UI/TouchDPad.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/RectTransform.h"

ENGINE_REGISTER_COMPONENT(engine::TouchDPad, "TouchDPad")

namespace engine {

void TouchDPad::Follow(Vec2 pixel) {
    const RectTransform* rt = GetComponent<RectTransform>();
    const UIRect r = rt ? rt->pixelRect() : UIRect{};
    // A missing or empty rect gives no direction, and the divisions below never see a zero size.
    if (r.width <= 0 || r.height <= 0) {
        direction_ = {};
        return;
    }
    const Vec2 c = r.center();
    // On a 200 by 200 pad, a finger 50 right of and 50 above the centre gives (0.5, 0.5).
    Vec2 v{(pixel.x - c.x) / (r.width * 0.5f), (c.y - pixel.y) / (r.height * 0.5f)};
    const float length = v.Length();
    if (length < deadZone_)
        v = {};
    else if (length > 1)
        v = v / length;
    direction_ = v;
}

void TouchDPad::OnPointerDown(const PointerEvent& e) {
    if (pointer_ != kNone) return;  // another finger has it
    pointer_ = e.pointerId;
    Follow(e.position);
}

void TouchDPad::OnPointerDrag(const PointerEvent& e) {
    if (e.pointerId == pointer_) Follow(e.position);
}

void TouchDPad::OnPointerUp(const PointerEvent& e, bool) {
    if (e.pointerId == pointer_) OnPointerCancel(e.pointerId);
}

void TouchDPad::OnPointerCancel(int pointerId) {
    if (pointerId != pointer_) return;
    pointer_ = kNone;
    direction_ = {};
}

void TouchDPad::OnDisable() { OnPointerCancel(pointer_); }

void TouchDPad::Fields(FieldVisitor& f) {
    f("axisName", axisName_);
    f("deadZone", deadZone_);
    deadZone_ = Clamp01(deadZone_);
}

}  // namespace engine
