#pragma once
// Turns a textured rectangle in an object's local space into a draw command.
// Rotation about z, scale, facing (180 about y) and negative scale all come
// from the transform's 2D part; a mirror becomes a flipped texture.
#include <memory>

#include "Engine/Core/Math.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/RenderView.h"

namespace engine {

class Transform;

// Local-to-world for the xy plane: p' = origin + c0 * p.x + c1 * p.y.
struct Affine2D {
    Vec2 origin;
    Vec2 c0{1, 0}, c1{0, 1};

    static Affine2D Of(const Transform& t);
    // Mirrors the local axes (a renderer's flipX / flipY mirror about the pivot).
    Affine2D Flipped(bool flipX, bool flipY) const { return {origin, flipX ? -c0 : c0, flipY ? -c1 : c1}; }
    Vec2 Apply(Vec2 p) const { return origin + c0 * p.x + c1 * p.y; }
};

struct QuadStyle {
    Color color = Color::White();
    Color flashColor = Color::White();
    float flashAmount = 0;
    std::uint64_t owner = 0;
};

// World box around a local rectangle.
Bounds2D BoundsOf(const Affine2D& xf, Vec2 localMin, Vec2 localMax);

// Appends the rectangle [localMin, localMax] showing `source` of `texture`. Shear is not drawn
// (a skewed parent draws as its nearest rotation and scale); a degenerate transform draws nothing.
// `opaque`: every texel of `source` is fully opaque (the sprite's `opaque`).
void EmitQuad(DrawList& list, const RenderView& view, const Affine2D& xf, Vec2 localMin, Vec2 localMax,
              const std::shared_ptr<const Texture>& texture, RectInt source, const QuadStyle& style,
              bool opaque = false);

}  // namespace engine
