#pragma once
// A sound clip field in documents: "clip": "Audio/jump.wav", a path under the
// assets root. An empty path is no clip.
#include <memory>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Serialization/Fields.h"

namespace engine {

class AudioClipRef final : public AssetSlot {
public:
    AudioClipRef() = default;
    explicit AudioClipRef(std::string path) : path_(std::move(path)) {}
    explicit AudioClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

    std::string& path() override { return path_; }
    const std::string& path() const { return path_; }
    // Loads through AudioClipAssets (clips have their own cache; the store is not needed).
    bool Load(ResourceStore& store, std::string& error) override;
    bool Load(std::string& error);
    // Copies share the clip, so a clip made in code survives copying its object.
    bool CopyFrom(AssetSlot& source) override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    const AudioClip* operator->() const { return clip_.get(); }
    // A clip made in code; the path is kept only if it still names it.
    void Set(std::shared_ptr<const AudioClip> clip, std::string path = "") {
        clip_ = std::move(clip);
        path_ = std::move(path);
    }
    explicit operator bool() const { return clip_ != nullptr; }

private:
    std::string path_;
    std::shared_ptr<const AudioClip> clip_;
};

}  // namespace engine
