#pragma once
// Loads and caches textures, sheets and sprites by path under the assets root.
// A sprite path is "Art/hero.png#idle_0": the image, then after '#' a sprite
// of the sheet beside it (Art/hero.json). Without '#' the whole image is one
// sprite (centre pivot, the sheet's pixels-per-unit if a sheet exists, else 16).
// Absolute paths are read as they are. Shared by every world in the process;
// the cached assets are immutable, so sharing them is safe.
#include <memory>
#include <string>

#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteSheet.h"
#include "Engine/Render/Texture.h"

namespace engine {

class SpriteAssets {
public:
    // Follows ResourceStore::assetsRoot() (the runner's --assets) unless set here; "" follows it again.
    static void SetAssetsRoot(std::string root);
    static std::string assetsRoot();
    // The file a path under the root names.
    static std::string Resolve(const std::string& path);

    // Each returns null and fills `error` (naming the file) on failure.
    static std::shared_ptr<const Texture> LoadTexture(const std::string& path, std::string& error);
    static std::shared_ptr<const SpriteSheet> LoadSheet(const std::string& imagePath, std::string& error);
    static std::shared_ptr<const Sprite> LoadSprite(const std::string& spritePath, std::string& error);

    // Forgets every cached asset (tests that rewrite files, hot reload).
    static void Clear();
};

}  // namespace engine
