/*
 * Turns asset paths into shared clip sets, single clips and controllers, and keeps what loaded in
 * a process-wide cache. LoadClips and LoadController follow the same path: resolve the name, look
 * it up, read the text, parse it and store the result if it parsed. LoadClip picks one clip out of
 * a set, and a clips file asked for as a controller goes through LoadClips as well. One mutex
 * guards both maps and stays held while a file is read and parsed, so a second thread waits for
 * the result instead of parsing the same file again.
 */
#include "Engine/Animation/AnimationAssets.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "Engine/Render/SpriteAssets.h"

namespace engine {

namespace {

struct Cache {
    // Recursive: reading a controller loads its clips through the same cache.
    std::recursive_mutex mutex;
    // Both maps are keyed by the resolved file, so two spellings that resolve to the same file
    // share an entry.
    std::map<std::string, std::shared_ptr<const AnimationClipSet>> clips;
    std::map<std::string, std::shared_ptr<const AnimatorControllerAsset>> controllers;
};

Cache& cache() {
    static Cache c;
    return c;
}

bool ReadText(const std::string& path, const std::string& file, std::string& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = path + ": cannot read '" + file + "'";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace

bool AnimationAssets::IsClipsFile(const std::string& path) { return path.ends_with(".anim.json"); }

std::shared_ptr<const AnimationClipSet> AnimationAssets::LoadClips(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no clips file named";
        return nullptr;
    }
    std::lock_guard lock(cache().mutex);
    const std::string file = SpriteAssets::Resolve(path);
    // A hit leaves `error` as it was, so callers must test the pointer, not the message.
    if (auto it = cache().clips.find(file); it != cache().clips.end()) return it->second;
    std::string text;
    if (!ReadText(path, file, text, error)) return nullptr;
    auto set = AnimationClipSet::Parse(text, path, error);
    if (set) cache().clips[file] = set;
    return set;
}

std::shared_ptr<const AnimationClip> AnimationAssets::LoadClip(const std::string& clipPath, std::string& error) {
    auto hash = clipPath.find('#');
    // Without '#', `hash` is npos and substr keeps the whole string; "#Idle" gives an empty path,
    // which LoadClips refuses.
    auto set = LoadClips(clipPath.substr(0, hash), error);
    if (!set) return nullptr;
    if (hash == std::string::npos) {
        if (set->clips().size() == 1) return set->clips().front();
        error = clipPath + ": the file has " + std::to_string(set->clips().size()) + " clips; name one with '#' (\"" +
                clipPath + "#" + set->defaultClip() + "\")";
        return nullptr;
    }
    std::string name = clipPath.substr(hash + 1);
    auto clip = set->Find(name);
    if (!clip) error = set->file() + ": no clip named '" + name + "'";
    return clip;
}

std::shared_ptr<const AnimatorControllerAsset> AnimationAssets::LoadController(const std::string& path,
                                                                               std::string& error) {
    if (path.empty()) {
        error = "no controller file named";
        return nullptr;
    }
    std::lock_guard lock(cache().mutex);
    const std::string file = SpriteAssets::Resolve(path);
    if (auto it = cache().controllers.find(file); it != cache().controllers.end()) return it->second;
    std::shared_ptr<const AnimatorControllerAsset> controller;
    if (IsClipsFile(path)) {
        if (auto set = LoadClips(path, error)) controller = AnimatorControllerAsset::FromClips(*set);
    } else {
        std::string text;
        if (ReadText(path, file, text, error)) controller = AnimatorControllerAsset::Parse(text, path, error);
    }
    if (controller) cache().controllers[file] = controller;
    return controller;
}

void AnimationAssets::Clear() {
    std::lock_guard lock(cache().mutex);
    // Drops the cache's references only: assets still held elsewhere stay alive, and the next load
    // makes new objects beside them.
    cache().clips.clear();
    cache().controllers.clear();
}

}  // namespace engine
