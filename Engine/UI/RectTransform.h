#pragma once
// Layout of a UI object inside its parent's rectangle: anchors (fractions of
// the parent rect), a pivot, the pivot's offset from its anchor point and the
// size beyond the anchors' span. Canvas units have their origin at the
// canvas's bottom-left, y up; a screen canvas is scaled to output pixels by
// its Canvas, a world canvas is in world units.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

class Canvas;
class ScreenFit;

struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the min corner
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count on the min side only, so neighbouring rects never both claim a point.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const UIRect&) const = default;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 a) { anchorMin_ = a; }
    void SetAnchorMax(Vec2 a) { anchorMax_ = a; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vec2 p) { pivot_ = p; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
    void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
    // Fills the parent rect exactly.
    void Stretch();

    // This rect given its parent's, in the same units.
    UIRect Layout(const UIRect& parent) const;
    // In canvas units, through every RectTransform above it up to the canvas.
    UIRect rect() const;
    // In output pixels from the top-left corner (y down), as drawn this frame.
    UIRect pixelRect() const;
    bool ContainsScreenPoint(Vec2 pixel) const { return pixelRect().Contains(pixel); }
    // The same two for a screen canvas laid out on `screen` (not necessarily the one drawn now).
    UIRect RectOn(const ScreenFit& screen) const;
    UIRect PixelRectOn(const ScreenFit& screen) const;

    // The canvas this object is laid out in (its own or the nearest above); null when none.
    Canvas* canvas() const;
    // The nearest RectTransform above, below the canvas root; null at the top.
    RectTransform* parentRect() const;

    void Fields(FieldVisitor& f) override;

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
