#pragma once
// Loads and caches clips files and animator controllers by path under the
// assets root (the one sprites use, SpriteAssets::assetsRoot(); absolute paths
// are read as they are). A clip path is "Art/hero.anim.json#Idle"; a
// controller path names a controller file ("Art/hero.controller.json") or a
// clips file, whose clips then become states of the same names.
// Shared by every world in the process: the assets are immutable once loaded.
// Failures are not cached, so a fixed file loads on the next try.
#include <memory>
#include <string>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationClipSet.h"
#include "Engine/Animation/AnimatorControllerAsset.h"

namespace engine {

class AnimationAssets {
public:
    // Each returns null and fills `error` (naming the file and what is wrong) on failure.
    static std::shared_ptr<const AnimationClipSet> LoadClips(const std::string& path, std::string& error);
    // "file#Clip"; without '#' the file must hold exactly one clip.
    static std::shared_ptr<const AnimationClip> LoadClip(const std::string& clipPath, std::string& error);
    static std::shared_ptr<const AnimatorControllerAsset> LoadController(const std::string& path, std::string& error);

    // True for paths that name a clips file rather than a controller file.
    static bool IsClipsFile(const std::string& path);
    // Forgets every cached asset (tests that rewrite files, hot reload).
    static void Clear();
};

}  // namespace engine
