#include "Engine/Render/SpriteRenderer.h"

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

void SpriteRenderer::Submit(DrawList& list, const RenderView& view) const {
    Vec2 min, max;
    if (!LocalRect(min, max)) return;
    Affine2D xf = Affine2D::Of(transform()).Flipped(flipX_, flipY_);
    if (drawMode_ == SpriteDrawMode::Tiled) {
        SubmitTiled(list, view, xf, min, max);
        return;
    }
    const Sprite& s = *sprite_.sprite();
    EmitQuad(list, view, xf, min, max, s.texture, s.rect, StyleFor(color_));
}

void SpriteRenderer::SubmitTiled(DrawList& list, const RenderView& view, const Affine2D& xf, Vec2 min, Vec2 max) const {
    const Sprite& s = *sprite_.sprite();
    const Vec2 tile = s.size();
    // The offset is in tiles: +0.25 in x shows the texture a quarter tile further right, so the picture moves left.
    const Vec2 offset = GetTextureOffset("_MainTex");
    const float ox = min.x - (offset.x - std::floor(offset.x)) * tile.x;
    const float oy = min.y - (offset.y - std::floor(offset.y)) * tile.y;
    const QuadStyle style = StyleFor(color_);
    // A long strip of tiny tiles must not flood the frame.
    const int cols = static_cast<int>(std::ceil((max.x - ox) / tile.x));
    const int rows = static_cast<int>(std::ceil((max.y - oy) / tile.y));
    if (static_cast<long long>(cols) * rows > 100000) {
        Log::Error("'" + gameObject().path() + "' SpriteRenderer: tiled size is over 100000 tiles; not drawn");
        return;
    }
    for (int j = 0; j < rows; ++j) {
        const float ty0 = oy + j * tile.y;
        const float cy0 = std::max(ty0, min.y), cy1 = std::min(ty0 + tile.y, max.y);
        if (cy1 - cy0 <= 1e-6f) continue;
        for (int i = 0; i < cols; ++i) {
            const float tx0 = ox + i * tile.x;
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
            EmitQuad(list, view, xf, {cx0, cy0}, {cx1, cy1}, s.texture, src, style);
        }
    }
}

}  // namespace engine
