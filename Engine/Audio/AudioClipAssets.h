#pragma once
// Loads and caches sound clips by path under the assets root ("Audio/jump.wav").
// The root is the one the runner sets for every asset (SpriteAssets::SetAssetsRoot);
// absolute paths are read as they are. Shared by every world in the process:
// clips are immutable once loaded.
#include <memory>
#include <string>

#include "Engine/Audio/AudioClip.h"

namespace engine {

class AudioClipAssets {
public:
    // Null with `error` (naming the file) on failure; a failure is not cached.
    static std::shared_ptr<const AudioClip> Load(const std::string& path, std::string& error);
    static std::string Resolve(const std::string& path);
    // Forgets every cached clip (tests that rewrite files).
    static void Clear();
};

}  // namespace engine
