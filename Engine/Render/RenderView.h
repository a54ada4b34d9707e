#pragma once
// What the main camera sees this frame and how world units map to output
// pixels; renderers use it to emit draw commands.
#include <algorithm>

#include "Engine/Core/Bounds2D.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Sprite.h"

namespace engine {

// An axis-aligned box in world units. Empty when min > max.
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
