/*
 * The first TakeDamage does all the work in one call: it plays the "Open" animation, marks and
 * retags the chest, throws the rewards and plays the sound. RewardSpawner draws how many rewards
 * there are and throws each one.
 */
#include "Scripts/CombatSystem2D/Pickups/ChestController.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"
#include "Scripts/CombatSystem2D/Pickups/RewardSpawner.h"

ENGINE_REGISTER_COMPONENT(ChestController, "ChestController")

void ChestController::TakeDamage(int) {
    if (destroyed) return;  // a second blow in the same frame finds it open
    if (engine::Animator* a = animator.get()) a->Play("Open");
    destroyed = true;
    gameObject().SetTag("InactiveEnemy");

    // The draw below needs at least one entry. An empty list costs only the rewards: the chest
    // still opens and sounds.
    if (collectables.empty()) {
        if (!reportedEmpty_) engine::Log::Error("ChestController '" + name() + "': collectables is empty, no rewards");
        reportedEmpty_ = true;
    } else {
        const engine::Vec3 at = transform().position();
        const int count = RewardSpawner::DrawCount(world().random(), maxObjectsToGive);
        for (int k = 0; k < count; ++k) {
            // The upper bound has to be exclusive, as the result is used as an index: 3
            // collectables give 0 to 2. Each draw is independent, so the same reward can come up
            // more than once.
            const int pick = world().random().Range(0, static_cast<int>(collectables.size()));
            RewardSpawner::ThrowReward(world(), collectables[static_cast<std::size_t>(pick)], {at.x, at.y});
        }
    }
    PlayCombatSfx(openSfx);
}

void ChestController::Fields(engine::FieldVisitor& f) {
    f("keyPrefab", keyPrefab);
    f("collectables", collectables);
    f("maxObjectsToGive", maxObjectsToGive);
    f("animator", animator);
    // A chest loaded with this already true ignores hits.
    f("destroyed", destroyed);
    f("openSfx", openSfx);
}
