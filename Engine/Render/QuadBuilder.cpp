/*
 * Reduces a local rectangle and its 2D transform to the unturned pixel rectangle, pivot, angle and
 * horizontal flip that a draw command holds. The axis vectors give the scale by their lengths, the
 * turn by the x axis and the mirror by the sign of their determinant.
 */
#include "Engine/Render/QuadBuilder.h"

#include <cmath>

#include "Engine/Core/Transform.h"

namespace engine {

Affine2D Affine2D::Of(const Transform& t) {
    const Mat3& m = t.worldLinear();
    Vec3 p = t.position();
    return {{p.x, p.y}, {m.m[0][0], m.m[1][0]}, {m.m[0][1], m.m[1][1]}};
}

// A turned rectangle can reach its extremes at any corner, so two opposite ones would not do.
Bounds2D BoundsOf(const Affine2D& xf, Vec2 a, Vec2 b) {
    Bounds2D out;
    out.Encapsulate(xf.Apply({a.x, a.y}));
    out.Encapsulate(xf.Apply({b.x, a.y}));
    out.Encapsulate(xf.Apply({a.x, b.y}));
    out.Encapsulate(xf.Apply({b.x, b.y}));
    return out;
}

void EmitQuad(DrawList& list, const RenderView& view, const Affine2D& xf, Vec2 localMin, Vec2 localMax,
              const std::shared_ptr<const Texture>& texture, RectInt source, const QuadStyle& style, bool opaque) {
    Vec2 c0 = xf.c0;
    const Vec2 c1 = xf.c1;
    const float det = c0.x * c1.y - c0.y * c1.x;
    const float sx = c0.Length(), sy = c1.Length();
    if (std::fabs(det) < 1e-12f || sx < 1e-9f || sy < 1e-9f) return;
    // Split the map into rotation * scale * (a mirror in local x when det < 0).
    const bool mirror = det < 0;
    float x0 = localMin.x, x1 = localMax.x;
    // Negating both the axis and the x range leaves every point in place: 0..2 along c0 is -2..0
    // along -c0. A vertical mirror, c1 = (0, -1), thus comes out as flipX plus a half turn.
    if (mirror) {
        c0 = -c0;
        x0 = -localMax.x;
        x1 = -localMin.x;
    }
    // Most quads are not turned: no angle to work out.
    const float theta = c0.y == 0 && c0.x > 0 ? 0.0f : std::atan2(c0.y, c0.x) * kRad2Deg;
    const float ppu = view.pixelsPerUnit;
    const Vec2 o = view.WorldToPixel(xf.origin);

    DrawCommand cmd;
    cmd.texture = list.Hold(texture);
    cmd.source = source;
    cmd.opaque = opaque;
    cmd.x = o.x + x0 * sx * ppu;
    cmd.w = (x1 - x0) * sx * ppu;
    cmd.y = o.y - localMax.y * sy * ppu;
    cmd.h = (localMax.y - localMin.y) * sy * ppu;
    // The pivot is the transform's origin measured from the quad's top left corner, and may lie
    // outside the quad.
    cmd.pivotX = o.x - cmd.x;
    cmd.pivotY = o.y - cmd.y;
    // World angles turn counter-clockwise with y up; the screen's turn clockwise with y down.
    float angle = -theta;
    // Rounding noise must not make an upright quad count as turned.
    if (std::fabs(angle) < 1e-4f) angle = 0;
    cmd.angle = angle;
    cmd.flipX = mirror;
    cmd.color = style.color;
    cmd.flashColor = style.flashColor;
    cmd.flashAmount = style.flashAmount;
    cmd.owner = style.owner;
    list.commands.push_back(std::move(cmd));
}

}  // namespace engine
