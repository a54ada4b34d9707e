#pragma once
// What the main camera sees this frame and how world units map to output
// pixels; renderers use it to emit draw commands.
#include <algorithm>

#include "Engine/Core/Math.h"
#include "Engine/Render/Sprite.h"

namespace engine {

// An axis-aligned box in world units. Empty when min > max.
struct Bounds2D {
    Vec2 min{1, 1}, max{-1, -1};
    bool empty() const { return min.x > max.x || min.y > max.y; }
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    void Encapsulate(Vec2 p) {
        if (empty()) {
            min = max = p;
            return;
        }
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Touching edges do not count: a sprite exactly at the border shows no pixel.
    bool Overlaps(const Bounds2D& o) const {
        return !empty() && !o.empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

struct RenderView {
    Bounds2D world;           // the camera's view in world units
    RectInt viewport;         // output pixels
    float pixelsPerUnit = 1;  // output pixels per world unit

    Vec2 WorldToPixel(Vec2 p) const {
        return {float(viewport.x) + (p.x - world.min.x) * pixelsPerUnit,
                float(viewport.y) + (world.max.y - p.y) * pixelsPerUnit};
    }
};

}  // namespace engine
