/*
 * Fills a clip field from its path through AnimationAssets, or copies path and clip from another
 * such field.
 */
#include "Engine/Animation/AnimationClipRef.h"

#include "Engine/Animation/AnimationAssets.h"

namespace engine {

bool AnimationClipRef::Load(ResourceStore&, std::string& error) { return Load(error); }

bool AnimationClipRef::Load(std::string& error) {
    // An empty path counts as success and drops any clip held before.
    if (path_.empty()) {
        clip_.reset();
        return true;
    }
    clip_ = AnimationAssets::LoadClip(path_, error);
    return clip_ != nullptr;
}

bool AnimationClipRef::CopyFrom(AssetSlot& source) {
    auto* other = dynamic_cast<AnimationClipRef*>(&source);
    if (!other) return false;
    path_ = other->path_;
    clip_ = other->clip_;
    return true;
}

}  // namespace engine
