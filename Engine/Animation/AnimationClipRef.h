#pragma once
// An animation clip field in documents: "clip": "Art/hero.anim.json#Attack".
// Game code plays "by clip" through the state named like the clip (name()).
// An empty path is no clip.
#include <memory>
#include <string>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Serialization/Fields.h"

namespace engine {

class AnimationClipRef final : public AssetSlot {
public:
    AnimationClipRef() = default;
    explicit AnimationClipRef(std::string path) : path_(std::move(path)) {}
    explicit AnimationClipRef(std::shared_ptr<const AnimationClip> clip) : clip_(std::move(clip)) {}

    std::string& path() override { return path_; }
    const std::string& path() const { return path_; }
    // Loads through AnimationAssets (the store is not needed).
    bool Load(ResourceStore& store, std::string& error) override;
    bool Load(std::string& error);
    bool CopyFrom(AssetSlot& source) override;

    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
    const AnimationClip* operator->() const { return clip_.get(); }
    void Set(std::shared_ptr<const AnimationClip> clip, std::string path = "") {
        clip_ = std::move(clip);
        path_ = std::move(path);
    }
    explicit operator bool() const { return clip_ != nullptr; }

private:
    std::string path_;
    std::shared_ptr<const AnimationClip> clip_;
};

}  // namespace engine
