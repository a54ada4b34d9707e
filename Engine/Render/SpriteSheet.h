#pragma once
// A sprite sheet: one texture and the named sprites cut from it, read from an
// atlas document beside the image ("Art/hero.png" -> "Art/hero.json"):
//   { "texture": "hero.png", "pixelsPerUnit": 16,
//     "sprites": { "idle_0": { "rect": [x, y, w, h], "pivot": [0.5, 0] }, ... } }
// rect is in texels from the image's top-left corner; pivot is a fraction of
// the rect from its bottom-left corner (default centre); a sprite may carry
// its own "pixelsPerUnit".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/Sprite.h"

namespace engine {

class SpriteSheet {
public:
    // Parses atlas text for `texture`; `file` names the atlas in errors. Null and `error` filled when broken.
    static std::shared_ptr<const SpriteSheet> Parse(const std::string& atlasText, const std::string& file,
                                                    std::shared_ptr<const Texture> texture, std::string& error);

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Null when the sheet has no sprite of that name.
    std::shared_ptr<const Sprite> Find(const std::string& name) const;
    // Sprite names, sorted.
    std::vector<std::string> names() const;

private:
    std::shared_ptr<const Texture> texture_;
    float pixelsPerUnit_ = 16;
    std::map<std::string, std::shared_ptr<const Sprite>> sprites_;
};

}  // namespace engine
