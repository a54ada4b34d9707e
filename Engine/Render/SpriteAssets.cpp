/*
 * Turns asset paths into shared textures, sheets and sprites, held in one process-wide cache
 * behind a single mutex. Public methods take the lock once and pass the cache to the Locked
 * helpers, which resolve the path to a file, look it up and load it on a miss. A sheet pulls its
 * texture through the same texture cache, so both loading routes share one copy. The mutex is not
 * recursive: code already holding it must call the helpers, never the public methods.
 */
#include "Engine/Render/SpriteAssets.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "Engine/Resources/ResourceStore.h"

namespace engine {

namespace {

struct Cache {
    std::mutex mutex;
    std::string root;  // empty: the resource store's root
    std::map<std::string, std::shared_ptr<const Texture>> textures;
    std::map<std::string, std::shared_ptr<const SpriteSheet>> sheets;
};

Cache& cache() {
    static Cache c;
    return c;
}

std::string AtlasPathFor(const std::string& imagePath) {
    auto dot = imagePath.find_last_of('.');
    auto slash = imagePath.find_last_of('/');
    // A dot before the last slash belongs to a folder, not an extension: "Art.v2/hero" gives
    // "Art.v2/hero.json", while "Art/hero.png" gives "Art/hero.json".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return imagePath + ".json";
    return imagePath.substr(0, dot) + ".json";
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Callers hold the cache lock. Assets are cached by file, so a new root never serves old files.
std::string FileLocked(const Cache& c, const std::string& path) {
    if (path.starts_with('/')) return path;
    return (c.root.empty() ? ResourceStore::assetsRoot() : c.root) + "/" + path;
}

std::shared_ptr<const Texture> TextureLocked(Cache& c, const std::string& path, std::string& error) {
    std::string file = FileLocked(c, path);
    if (auto it = c.textures.find(file); it != c.textures.end()) return it->second;
    auto t = Texture::Load(file, error);
    // Only successes are stored, so a failed load is tried again on the next request.
    if (t) c.textures[file] = t;
    return t;
}

// Null without an error when the image simply has no atlas beside it.
std::shared_ptr<const SpriteSheet> SheetLocked(Cache& c, const std::string& imagePath, std::string& error,
                                               bool& missing) {
    missing = false;
    // Sheets are keyed by the image's file, not the atlas's, so a hit needs no atlas path.
    const std::string key = FileLocked(c, imagePath);
    if (auto it = c.sheets.find(key); it != c.sheets.end()) return it->second;
    std::string file = FileLocked(c, AtlasPathFor(imagePath));
    std::string text;
    if (!ReadFile(file, text)) {
        // Lets LoadSprite tell an absent atlas, which a whole image can do without, from one that
        // exists but fails to load.
        missing = true;
        error = "no sprite sheet '" + file + "' beside '" + imagePath + "'";
        return nullptr;
    }
    auto texture = TextureLocked(c, imagePath, error);
    if (!texture) return nullptr;
    auto sheet = SpriteSheet::Parse(text, file, texture, error);
    if (sheet) c.sheets[key] = sheet;
    return sheet;
}

}  // namespace

// Trailing slashes are dropped because FileLocked adds its own; "assets/" and "assets" then give
// the same cache keys.
void SpriteAssets::SetAssetsRoot(std::string root) {
    std::lock_guard lock(cache().mutex);
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    cache().root = std::move(root);
}

std::string SpriteAssets::assetsRoot() {
    std::lock_guard lock(cache().mutex);
    return cache().root.empty() ? ResourceStore::assetsRoot() : cache().root;
}

std::string SpriteAssets::Resolve(const std::string& path) {
    std::lock_guard lock(cache().mutex);
    return FileLocked(cache(), path);
}

std::shared_ptr<const Texture> SpriteAssets::LoadTexture(const std::string& path, std::string& error) {
    std::lock_guard lock(cache().mutex);
    return TextureLocked(cache(), path, error);
}

std::shared_ptr<const SpriteSheet> SpriteAssets::LoadSheet(const std::string& imagePath, std::string& error) {
    std::lock_guard lock(cache().mutex);
    bool missing;
    return SheetLocked(cache(), imagePath, error, missing);
}

std::shared_ptr<const Sprite> SpriteAssets::LoadSprite(const std::string& spritePath, std::string& error) {
    std::lock_guard lock(cache().mutex);
    Cache& c = cache();
    auto hash = spritePath.find('#');
    // Without '#', hash is npos and substr returns the entire path. "Art/hero.png#idle_0" splits
    // at 12 into "Art/hero.png" and "idle_0".
    std::string image = spritePath.substr(0, hash);
    if (image.empty()) {
        error = "sprite path '" + spritePath + "' names no image";
        return nullptr;
    }
    bool missing = false;
    // Kept apart from `error` so that a missing atlas leaves no message behind when the whole
    // image loads.
    std::string sheetError;
    auto sheet = SheetLocked(c, image, sheetError, missing);
    if (hash == std::string::npos) {
        // A broken atlas fails even the whole image, rather than silently drawing it at the
        // default 16 pixels per unit.
        if (!sheet && !missing) {
            error = sheetError;
            return nullptr;
        }
        auto texture = TextureLocked(c, image, error);
        if (!texture) return nullptr;
        // Whole sprites are not cached: each call makes a new Sprite around the shared texture.
        return Sprite::Whole(texture, {0.5f, 0.5f}, sheet ? sheet->pixelsPerUnit() : 16.0f);
    }
    if (!sheet) {
        error = sheetError;
        return nullptr;
    }
    std::string name = spritePath.substr(hash + 1);
    auto sprite = sheet->Find(name);
    if (!sprite) error = "sprite sheet '" + AtlasPathFor(image) + "' has no sprite '" + name + "'";
    return sprite;
}

// Both maps go together, since sheets are parsed with a cached texture. Assets still held
// elsewhere stay alive through their shared pointers.
void SpriteAssets::Clear() {
    std::lock_guard lock(cache().mutex);
    cache().textures.clear();
    cache().sheets.clear();
}

}  // namespace engine
