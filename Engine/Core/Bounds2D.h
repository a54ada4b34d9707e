#pragma once
// An axis-aligned box in world units, shared by rendering and physics.
#include <algorithm>

#include "Engine/Core/Math.h"

namespace engine {

struct Bounds2D {
    Vec2 min{1, 1}, max{-1, -1};  // starts empty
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

}  // namespace engine
