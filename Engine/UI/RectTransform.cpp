/*
 * Computes a UI object's rectangle by recursing up its RectTransforms to the root canvas and
 * applying Layout at each level on the way down. Nothing is cached, so a changed anchor or parent
 * shows in the next call. rect and pixelRect use the canvas's current picture; RectOn and
 * PixelRectOn repeat the same steps for a given screen, so the two pairs have to be changed
 * together.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Canvas.h"

ENGINE_REGISTER_COMPONENT(engine::RectTransform, "RectTransform")

namespace engine {

namespace {

// The outermost canvas above (or on) `o`: nested canvases are laid out inside their parent's.
Canvas* RootCanvasOf(const Object& o) {
    // Each canvas met on the way up overwrites the last, so the topmost one remains.
    Canvas* found = nullptr;
    for (const Object* p = &o; p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace

// The pivot needs no reset: with no offset and no extra size it cancels out in Layout.
void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {};
    sizeDelta_ = {};
}

UIRect RectTransform::Layout(const UIRect& parent) const {
    const Vec2 amin{parent.x + parent.width * anchorMin_.x, parent.y + parent.height * anchorMin_.y};
    const Vec2 amax{parent.x + parent.width * anchorMax_.x, parent.y + parent.height * anchorMax_.y};
    const Vec2 span = amax - amin;
    // sizeDelta adds to the anchors' span. In a 200x100 parent at the origin, anchors 0 to 1 with
    // sizeDelta -20, -20 give 180x80, and a centred pivot puts the corner at 10, 10. With both
    // anchors at 0.5 the span is 0 and sizeDelta is the whole size.
    const Vec2 size = span + sizeDelta_;
    // The pivot sits at its anchor point (the anchors' box at the pivot's fractions), moved by anchoredPosition.
    const Vec2 at{amin.x + span.x * pivot_.x + anchoredPosition_.x, amin.y + span.y * pivot_.y + anchoredPosition_.y};
    return {at.x - size.x * pivot_.x, at.y - size.y * pivot_.y, size.x, size.y};
}

UIRect RectTransform::rect() const {
    // A root canvas's own rect comes from the canvas, not from its anchors, and this ends the
    // recursion. A nested canvas is laid out like any other object.
    if (Canvas* own = GetComponent<Canvas>(); own && own->isRootCanvas()) return own->rootRect();
    UIRect parent;
    if (RectTransform* p = parentRect())
        parent = p->rect();
    else if (Canvas* c = RootCanvasOf(gameObject()))
        parent = c->rootRect();
    return Layout(parent);
}

UIRect RectTransform::pixelRect() const {
    Canvas* c = RootCanvasOf(gameObject());
    if (!c) return rect();
    // ToPixel flips y: with origin.y 720 and scale 1, a rect at y 10 and 50 high has its top at
    // pixel 660. With no canvas, the units stay unconverted.
    return c->mapping().ToPixel(rect());
}

UIRect RectTransform::RectOn(const ScreenFit& screen) const {
    if (Canvas* own = GetComponent<Canvas>(); own && own->isRootCanvas()) return own->RootRect(screen);
    UIRect parent;
    if (RectTransform* p = parentRect())
        parent = p->RectOn(screen);
    else if (Canvas* c = RootCanvasOf(gameObject()))
        parent = c->RootRect(screen);
    return Layout(parent);
}

UIRect RectTransform::PixelRectOn(const ScreenFit& screen) const {
    Canvas* c = RootCanvasOf(gameObject());
    if (!c) return RectOn(screen);
    return c->Mapping(screen).ToPixel(RectOn(screen));
}

Canvas* RectTransform::canvas() const {
    for (const Object* p = &gameObject(); p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>()) return c;
    return nullptr;
}

// The search starts above this object and does not stop at canvases, so it can return the root
// canvas's own RectTransform.
RectTransform* RectTransform::parentRect() const {
    for (const Object* p = gameObject().parent(); p; p = p->parent())
        if (RectTransform* r = p->GetComponent<RectTransform>()) return r;
    return nullptr;
}

void RectTransform::Fields(FieldVisitor& f) {
    f("anchorMin", anchorMin_);
    f("anchorMax", anchorMax_);
    f("pivot", pivot_);
    f("anchoredPosition", anchoredPosition_);
    f("sizeDelta", sizeDelta_);
}

}  // namespace engine
