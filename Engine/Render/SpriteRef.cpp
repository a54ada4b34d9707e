/*
 * Resolves the stored path to a sprite; a failed load drops the previous sprite but keeps the path
 * for another try.
 */
#include "Engine/Render/SpriteRef.h"

#include "Engine/Render/SpriteAssets.h"

namespace engine {

bool SpriteRef::Load(ResourceStore&, std::string& error) { return Load(error); }

bool SpriteRef::Load(std::string& error) {
    if (path_.empty()) {
        sprite_.reset();
        return true;
    }
    sprite_ = SpriteAssets::LoadSprite(path_, error);
    return sprite_ != nullptr;
}

}  // namespace engine
