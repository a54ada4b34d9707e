#include "Engine/Audio/AudioClipAssets.h"

#include <map>
#include <mutex>

#include "Engine/Render/SpriteAssets.h"

namespace engine {

namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

std::string AudioClipAssets::Resolve(const std::string& path) {
    return path.starts_with('/') ? path : SpriteAssets::assetsRoot() + "/" + path;
}

std::shared_ptr<const AudioClip> AudioClipAssets::Load(const std::string& path, std::string& error) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);  // scenes are read on a background thread
    if (auto it = c.clips.find(path); it != c.clips.end()) return it->second;
    auto clip = AudioClip::Load(Resolve(path), error);
    if (clip) c.clips[path] = clip;
    return clip;
}

void AudioClipAssets::Clear() {
    std::lock_guard lock(cache().mutex);
    cache().clips.clear();
}

}  // namespace engine
