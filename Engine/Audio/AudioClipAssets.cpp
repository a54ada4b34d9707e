/*
 * Keeps one table of loaded clips and one of listeners for the whole process, both under one
 * mutex. Load holds it through lookup, file reading and listener calls, so threads asking for the
 * same path share one clip, while other callers wait.
 */
#include "Engine/Audio/AudioClipAssets.h"

#include <map>
#include <mutex>

#include "Engine/Render/SpriteAssets.h"

namespace engine {

namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips;
    std::map<int, AudioClipAssets::Listener> listeners;
    int lastListener = 0;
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
    // The key is the path as given, so a relative and an absolute path to one file are cached
    // separately.
    if (auto it = c.clips.find(path); it != c.clips.end()) return it->second;
    auto clip = AudioClip::Load(Resolve(path), error);
    if (clip) {
        c.clips[path] = clip;
        for (const auto& [id, listener] : c.listeners) listener(clip);
    }
    return clip;
}

int AudioClipAssets::AddListener(Listener listener) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    // Ids start at 1 and are not reused after removal.
    c.listeners.emplace(++c.lastListener, std::move(listener));
    return c.lastListener;
}

void AudioClipAssets::RemoveListener(int id) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    // Waits for a Load in progress, so no call to the listener is still running afterwards.
    c.listeners.erase(id);
}

std::vector<std::shared_ptr<const AudioClip>> AudioClipAssets::Cached() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (const auto& [path, clip] : c.clips) clips.push_back(clip);
    return clips;
}

void AudioClipAssets::Clear() {
    std::lock_guard lock(cache().mutex);
    // Clips already handed out live on through their shared pointers; listeners stay registered.
    cache().clips.clear();
}

}  // namespace engine
