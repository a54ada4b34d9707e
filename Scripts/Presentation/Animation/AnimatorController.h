#pragma once
// Sits next to an Animator: plays states by AnimationId without restarting the
// one already current, pauses and resumes, and relays the animation events
// authored on the clips (attack frame, power-up frame, position nudges).
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Scripts/Presentation/Animation/AnimationId.h"
#include "Scripts/Presentation/Animation/IAnimatorController.h"

namespace engine {
class Animator;
class AnimationClip;
class AnimationClipRef;
class Object;
}  // namespace engine

class AnimatorController : public engine::Component {
public:
    AnimationId currentAnimation = AnimationId::Idle;
    engine::Handle<engine::Animator> animator;
    engine::Handle<IAnimatorController> animatorController;  // optional listener
    std::vector<engine::Handle<engine::Object>> animationObservers;

    void PlayAnimation(AnimationId id);
    // Plays the state named like the clip; currentAnimation is left as it was.
    void PlayAnimation(const engine::AnimationClip* clip);
    void PlayAnimation(const engine::AnimationClipRef& clip);
    void PauseAnimation();
    void UnpauseAnimation();
    void Initialize(IAnimatorController* listener);

    // Animation events (called by the animator at authored frames).
    void Attack();
    void UsePowerUp();
    void ChangeLocalPosition(const std::string& xy);
    void ChangeLocalPositionX(float x);
    void ChangeLocalPositionY(float y);

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Animator* FindAnimator();
};
