/*
 * Builds sprites from a texture and a texel rectangle; Whole takes the rectangle and name from the
 * texture and hands over to Create.
 */
#include "Engine/Render/Sprite.h"

namespace engine {

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, RectInt rect, Vec2 pivot,
                                             float pixelsPerUnit, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // Zero or negative becomes 16, because size() divides by it.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 16;
    s->opaque = s->texture && s->texture->IsOpaque(rect.x, rect.y, rect.w, rect.h);
    return s;
}

std::shared_ptr<const Sprite> Sprite::Whole(std::shared_ptr<const Texture> texture, Vec2 pivot, float pixelsPerUnit) {
    // Size and name must be read before the texture is moved into Create.
    RectInt r{0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0};
    std::string name = texture ? texture->name() : "";
    return Create(std::move(texture), r, pivot, pixelsPerUnit, std::move(name));
}

}  // namespace engine
