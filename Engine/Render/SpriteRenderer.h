#pragma once
// Draws one sprite at its object: colour and alpha, flips, a drawing layer and
// order, and a flash (a tinted silhouette over the sprite, by "_FlashAmount").
// In tiled mode the sprite repeats over `size` (world units, around the
// pivot) and the "_MainTex" offset scrolls it.
#include <memory>

#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteRef.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Tiled = 1 };

template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Simple"}, {1, "Tiled"}};
};

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_.sprite(); }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_.Set(std::move(sprite)); }
    // Loads "Art/hero.png#idle_0"; on failure logs, keeps no sprite and returns false.
    bool SetSprite(const std::string& path);
    const SpriteRef& spriteRef() const { return sprite_; }

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    using Renderer::GetColor;
    using Renderer::SetColor;  // SetColor("_FlashColor", c) as well
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
    // Tiled mode only: the covered area in local units.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }

    Bounds2D worldBounds() const override;
    void Submit(DrawList& list, const RenderView& view) const override;
    bool CoversView(const RenderView& view) const override;
    void Fields(FieldVisitor& f) override;

private:
    // The local rectangle drawn, before flips.
    bool LocalRect(Vec2& min, Vec2& max) const;
    void SubmitTiled(DrawList& list, const RenderView& view, const Affine2D& xf, Vec2 min, Vec2 max) const;

    SpriteRef sprite_;
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1, 1};
};

}  // namespace engine
