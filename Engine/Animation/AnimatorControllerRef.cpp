/*
 * Turns a stored controller path into a shared controller, and copies slots without loading again.
 */
#include "Engine/Animation/AnimatorControllerRef.h"

#include "Engine/Animation/AnimationAssets.h"

namespace engine {

bool AnimatorControllerRef::Load(ResourceStore&, std::string& error) { return Load(error); }

bool AnimatorControllerRef::Load(std::string& error) {
    if (path_.empty()) {
        controller_.reset();
        return true;
    }
    // A failed load clears the controller but keeps the path, which Animator compares with the one
    // it last tried.
    controller_ = AnimationAssets::LoadController(path_, error);
    return controller_ != nullptr;
}

bool AnimatorControllerRef::CopyFrom(AssetSlot& source) {
    auto* other = dynamic_cast<AnimatorControllerRef*>(&source);
    if (!other) return false;
    path_ = other->path_;
    controller_ = other->controller_;
    return true;
}

}  // namespace engine
