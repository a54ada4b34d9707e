#pragma once
// Loads and caches sound clips by path under the assets root ("Audio/jump.wav").
// The root is the one the runner sets for every asset (SpriteAssets::SetAssetsRoot);
// absolute paths are read as they are. Shared by every world in the process:
// clips are immutable once loaded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace engine {

class AudioClipAssets {
public:
    // Null with `error` (naming the file) on failure; a failure is not cached.
    static std::shared_ptr<const AudioClip> Load(const std::string& path, std::string& error);
    static std::string Resolve(const std::string& path);
    // Forgets every cached clip (tests that rewrite files).
    static void Clear();

    // Told of each clip the cache loads from now on, on the thread that loads it and while the
    // cache is locked (so it must not load clips itself): an audio device readies them ahead of
    // their first play. Returns an id for RemoveListener, after which it is never called again.
    using Listener = std::function<void(const std::shared_ptr<const AudioClip>&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // The clips in the cache now.
    static std::vector<std::shared_ptr<const AudioClip>> Cached();
};

}  // namespace engine
