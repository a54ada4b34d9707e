#pragma once
// A sprite: a rectangle of a texture, a pivot and a pixels-per-unit scale.
#include <memory>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Render/Texture.h"

namespace engine {

struct RectInt {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    RectInt rect;            // texels, top-left origin
    Vec2 pivot{0.5f, 0.5f};  // fraction of the rect from its bottom-left corner
    float pixelsPerUnit = 16;
    bool opaque = false;  // every texel of `rect` is fully opaque (worked out by Create)

    // Size in world units.
    Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }

    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture, RectInt rect,
                                                Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 16,
                                                std::string name = "");
    // The whole texture as one sprite.
    static std::shared_ptr<const Sprite> Whole(std::shared_ptr<const Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                               float pixelsPerUnit = 16);
};

}  // namespace engine
