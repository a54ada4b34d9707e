#include "Engine/Animation/AnimationSystem.h"

#include <vector>

#include "Engine/Animation/Animator.h"

namespace engine {

void AnimationSystem::Animate(World& world, float deltaTime) {
    // Handles: an animation event may remove or switch off any animator, its own included.
    std::vector<Handle<Animator>> animators;
    for (Animator* a : world.FindAll<Animator>()) animators.emplace_back(a);
    for (auto& a : animators)
        if (a && a->isActiveAndEnabled() && !world.Holds(*a)) a->Advance(deltaTime);
}

}  // namespace engine
