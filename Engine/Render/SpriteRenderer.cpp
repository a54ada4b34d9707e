#include "Engine/Render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"

ENGINE_REGISTER_COMPONENT(engine::SpriteRenderer, "SpriteRenderer")

namespace engine {

bool SpriteRenderer::SetSprite(const std::string& path) {
    SpriteRef ref(path);
    std::string error;
    if (!ref.Load(error)) {
        Log::Error("'" + gameObject().path() + "' SpriteRenderer: " + error);
        sprite_.Set(nullptr);
        return false;
    }
    sprite_ = std::move(ref);
    return true;
}

void SpriteRenderer::Fields(FieldVisitor& f) {
    Renderer::Fields(f);
    f("sprite", sprite_);
    f("color", color_);
    f("flipX", flipX_);
    f("flipY", flipY_);
    f("drawMode", drawMode_);
    f("size", size_);
}

bool SpriteRenderer::LocalRect(Vec2& min, Vec2& max) const {
    const Sprite* s = sprite_.sprite().get();
    if (!s || !s->texture || s->rect.w <= 0 || s->rect.h <= 0) return false;
    Vec2 extent = drawMode_ == SpriteDrawMode::Tiled ? size_ : s->size();
    if (extent.x <= 0 || extent.y <= 0) return false;
    min = {-s->pivot.x * extent.x, -s->pivot.y * extent.y};
    max = min + extent;
    return true;
}

Bounds2D SpriteRenderer::worldBounds() const {
    Vec2 min, max;
    if (!LocalRect(min, max)) return {};
    return BoundsOf(Affine2D::Of(transform()).Flipped(flipX_, flipY_), min, max);
}

bool SpriteRenderer::CoversView(const RenderView& view) const {
    const Sprite* s = sprite_.sprite().get();
    if (!s || !s->opaque || view.world.empty()) return false;
    const QuadStyle style = StyleFor(color_);
    if (style.color.a < 1 || style.flashAmount > 0) return false;
    Vec2 min, max;
    if (!LocalRect(min, max)) return false;
    // Unturned only: then its world box is exactly what it covers.
    const Affine2D xf = Affine2D::Of(transform());
    if (xf.c0.y != 0 || xf.c1.x != 0) return false;
    const Bounds2D b = BoundsOf(xf, min, max);
    return b.min.x <= view.world.min.x && b.min.y <= view.world.min.y && b.max.x >= view.world.max.x &&
           b.max.y >= view.world.max.y;
}

void SpriteRenderer::Submit(DrawList& list, const RenderView& view) const {
    Vec2 min, max;
    if (!LocalRect(min, max)) return;
    Affine2D xf = Affine2D::Of(transform()).Flipped(flipX_, flipY_);
    if (drawMode_ == SpriteDrawMode::Tiled) {
        SubmitTiled(list, view, xf, min, max);
        return;
    }
    const Sprite& s = *sprite_.sprite();
    EmitQuad(list, view, xf, min, max, s.texture, s.rect, StyleFor(color_), s.opaque);
}

namespace {

// The local box that covers the view: the view's corners taken back through the transform.
// False for a degenerate transform, which draws nothing anyway.
bool LocalViewBox(const Affine2D& xf, const Bounds2D& view, Vec2& lo, Vec2& hi) {
    if (view.empty()) return false;
    const float det = xf.c0.x * xf.c1.y - xf.c0.y * xf.c1.x;
    if (std::fabs(det) < 1e-12f) return false;
    Bounds2D local;
    for (Vec2 corner : {view.min, view.max, Vec2{view.min.x, view.max.y}, Vec2{view.max.x, view.min.y}}) {
        const Vec2 d = corner - xf.origin;
        local.Encapsulate({(d.x * xf.c1.y - d.y * xf.c1.x) / det, (xf.c0.x * d.y - xf.c0.y * d.x) / det});
    }
    lo = local.min;
    hi = local.max;
    return true;
}

// Tiles [first, last) of size `tile` from `origin` that meet [lo, hi), within [0, count).
void TileRange(float origin, float tile, float lo, float hi, long long count, long long& first, long long& last) {
    const double a = std::floor((static_cast<double>(lo) - origin) / tile);
    const double b = std::ceil((static_cast<double>(hi) - origin) / tile);
    first = static_cast<long long>(std::clamp(a, 0.0, static_cast<double>(count)));
    last = static_cast<long long>(std::clamp(b, 0.0, static_cast<double>(count)));
}

}  // namespace

void SpriteRenderer::SubmitTiled(DrawList& list, const RenderView& view, const Affine2D& xf, Vec2 min, Vec2 max) const {
    const Sprite& s = *sprite_.sprite();
    const Vec2 tile = s.size();
    // The offset is in tiles: +0.25 in x shows the texture a quarter tile further right, so the picture moves left.
    const Vec2 offset = GetTextureOffset("_MainTex");
    const float ox = min.x - (offset.x - std::floor(offset.x)) * tile.x;
    const float oy = min.y - (offset.y - std::floor(offset.y)) * tile.y;
    // Only the tiles the camera sees, the way a tile map draws only its cells in view: a backdrop
    // is far wider than the screen.
    Vec2 lo, hi;
    if (!LocalViewBox(xf, view.world, lo, hi)) return;
    lo = {std::max(lo.x, min.x), std::max(lo.y, min.y)};
    hi = {std::min(hi.x, max.x), std::min(hi.y, max.y)};
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    const long long cols = static_cast<long long>(std::ceil((static_cast<double>(max.x) - ox) / tile.x));
    const long long rows = static_cast<long long>(std::ceil((static_cast<double>(max.y) - oy) / tile.y));
    long long i0, i1, j0, j1;
    TileRange(ox, tile.x, lo.x, hi.x, cols, i0, i1);
    TileRange(oy, tile.y, lo.y, hi.y, rows, j0, j1);
    // Tiles far smaller than a pixel must not flood the frame.
    if ((i1 - i0) * (j1 - j0) > 100000) {
        Log::Error("'" + gameObject().path() + "' SpriteRenderer: over 100000 tiles in view; not drawn");
        return;
    }
    const QuadStyle style = StyleFor(color_);
    for (long long j = j0; j < j1; ++j) {
        const float ty0 = oy + static_cast<float>(j) * tile.y;
        const float cy0 = std::max(ty0, min.y), cy1 = std::min(ty0 + tile.y, max.y);
        if (cy1 - cy0 <= 1e-6f) continue;
        for (long long i = i0; i < i1; ++i) {
            const float tx0 = ox + static_cast<float>(i) * tile.x;
            const float cx0 = std::max(tx0, min.x), cx1 = std::min(tx0 + tile.x, max.x);
            if (cx1 - cx0 <= 1e-6f) continue;
            // The part of the tile inside the area, in texels (texture rows run top-down).
            const float u0 = (cx0 - tx0) / tile.x, u1 = (cx1 - tx0) / tile.x;
            const float v0 = (cy0 - ty0) / tile.y, v1 = (cy1 - ty0) / tile.y;
            RectInt src;
            src.x = s.rect.x + static_cast<int>(std::lround(u0 * s.rect.w));
            src.w = s.rect.x + static_cast<int>(std::lround(u1 * s.rect.w)) - src.x;
            src.y = s.rect.y + static_cast<int>(std::lround((1 - v1) * s.rect.h));
            src.h = s.rect.y + static_cast<int>(std::lround((1 - v0) * s.rect.h)) - src.y;
            if (src.w <= 0 || src.h <= 0) continue;
            EmitQuad(list, view, xf, {cx0, cy0}, {cx1, cy1}, s.texture, src, style, s.opaque);
        }
    }
}

}  // namespace engine
