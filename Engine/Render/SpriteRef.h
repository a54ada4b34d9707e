#pragma once
// A sprite field in documents: "sprite": "Art/hero.png#idle_0" (see
// SpriteAssets for the path form). An empty path is no sprite.
#include <memory>
#include <string>

#include "Engine/Render/Sprite.h"
#include "Engine/Serialization/Fields.h"

namespace engine {

class SpriteRef final : public AssetSlot {
public:
    SpriteRef() = default;
    explicit SpriteRef(std::string path) : path_(std::move(path)) {}
    explicit SpriteRef(std::shared_ptr<const Sprite> sprite) : sprite_(std::move(sprite)) {}

    std::string& path() override { return path_; }
    const std::string& path() const { return path_; }
    // Loads through SpriteAssets (the store is not needed: sprites have their own cache).
    bool Load(ResourceStore& store, std::string& error) override;
    bool Load(std::string& error);

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    // Sets a sprite made in code; the path is kept only if it still names it.
    void Set(std::shared_ptr<const Sprite> sprite, std::string path = "") {
        sprite_ = std::move(sprite);
        path_ = std::move(path);
    }
    explicit operator bool() const { return sprite_ != nullptr; }

private:
    std::string path_;
    std::shared_ptr<const Sprite> sprite_;
};

}  // namespace engine
