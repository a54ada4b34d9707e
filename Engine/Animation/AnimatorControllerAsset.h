#pragma once
// An animator's states: each plays one clip at a speed; one is the default,
// which starts when the controller is given to an animator. Read from a
// controller file (Art/hero.controller.json), or made from a clips file where
// every clip becomes a state of the same name. See docs/animation-format.md.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimationClip.h"

namespace engine {

class AnimationClipSet;

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
};

class AnimatorControllerAsset {
public:
    explicit AnimatorControllerAsset(std::string name = "") : name_(std::move(name)) {}

    // Parses a controller file; its clips load through AnimationAssets. `file` names it in errors.
    static std::shared_ptr<const AnimatorControllerAsset> Parse(const std::string& text, const std::string& file,
                                                                std::string& error);
    // One state per clip, the clips file's default clip as the default state.
    static std::shared_ptr<const AnimatorControllerAsset> FromClips(const AnimationClipSet& clips);

    // The file it came from, for messages.
    const std::string& name() const { return name_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const AnimatorState* FindState(std::string_view name) const;
    const std::string& defaultState() const { return defaultState_; }

    // For controllers made in code. The first state added is the default until another is set.
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

private:
    std::string name_;
    std::string defaultState_;
    std::vector<AnimatorState> states_;
};

}  // namespace engine
