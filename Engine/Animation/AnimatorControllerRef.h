#pragma once
// An animator controller field in documents: "controller": "Art/hero.controller.json"
// (or a clips file, "Art/hero.anim.json"). An empty path is no controller.
#include <memory>
#include <string>

#include "Engine/Animation/AnimatorControllerAsset.h"
#include "Engine/Serialization/Fields.h"

namespace engine {

class AnimatorControllerRef final : public AssetSlot {
public:
    AnimatorControllerRef() = default;
    explicit AnimatorControllerRef(std::string path) : path_(std::move(path)) {}

    std::string& path() override { return path_; }
    const std::string& path() const { return path_; }
    // Loads through AnimationAssets (controllers have their own cache; the store is not needed).
    bool Load(ResourceStore& store, std::string& error) override;
    bool Load(std::string& error);
    bool CopyFrom(AssetSlot& source) override;

    const std::shared_ptr<const AnimatorControllerAsset>& controller() const { return controller_; }
    // A controller made in code; the path is kept only if it still names it.
    void Set(std::shared_ptr<const AnimatorControllerAsset> controller, std::string path = "") {
        controller_ = std::move(controller);
        path_ = std::move(path);
    }
    explicit operator bool() const { return controller_ != nullptr; }

private:
    std::string path_;
    std::shared_ptr<const AnimatorControllerAsset> controller_;
};

}  // namespace engine
