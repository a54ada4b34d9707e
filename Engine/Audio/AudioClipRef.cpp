/*
 * Ties a document's clip path to a shared clip: loading replaces the held clip, with null if the
 * load fails, and an empty path succeeds with no clip.
 */
#include "Engine/Audio/AudioClipRef.h"

#include "Engine/Audio/AudioClipAssets.h"

namespace engine {

bool AudioClipRef::Load(ResourceStore&, std::string& error) { return Load(error); }

bool AudioClipRef::Load(std::string& error) {
    if (path_.empty()) {
        clip_.reset();
        return true;
    }
    clip_ = AudioClipAssets::Load(path_, error);
    return clip_ != nullptr;
}

bool AudioClipRef::CopyFrom(AssetSlot& source) {
    auto* other = dynamic_cast<AudioClipRef*>(&source);
    if (!other) return false;
    path_ = other->path_;
    clip_ = other->clip_;
    return true;
}

}  // namespace engine
