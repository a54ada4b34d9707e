#pragma once
// Advances every active, enabled Animator once per frame, in creation order,
// in the animation phase (after routines, before late ticks).
#include "Engine/Core/World.h"

namespace engine {

class AnimationSystem : public System {
public:
    explicit AnimationSystem(World&) {}
    void Animate(World& world, float deltaTime) override;
};

}  // namespace engine
