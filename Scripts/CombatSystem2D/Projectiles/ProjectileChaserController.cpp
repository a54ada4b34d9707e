/*
 * Steers a projectile at a tagged object, re-aiming every frame. Shoot triggers the target search
 * through OnAwakeProjectile, and Update replaces the straight flight of the base class, using only
 * the length of force as its pace.
 */
#include "Scripts/CombatSystem2D/Projectiles/ProjectileChaserController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(Projectiles::ProjectileChaserController, "Projectiles.ProjectileChaserController")

namespace Projectiles {

void ProjectileChaserController::OnAwakeProjectile() { target = world().FindWithTag(targetTagName); }

void ProjectileChaserController::Update() {
    const float dt = world().time().deltaTime;
    const float pace = force.Length();
    if (const engine::Object* chased = target.get()) {
        direction = chased->transform().position().xy() - transform().position().xy();
        transform().Translate(engine::Vec3(direction.Normalized() * pace * dt));
        // Measured after the step: a pace of 12 over 0.02 seconds covers 0.24 units, so a target
        // 0.4 away is reached in this frame with 0.16 left.
        if (engine::Vec2::Distance(chased->transform().position().xy(), transform().position().xy()) < kArrivedDistance)
            Burst();
        return;
    }
    // The flag lets the burst countdown start once, not again in every frame without a target.
    if (!destroy) {
        destroy = true;
        StartRoutine(BurstAfter(kLostTargetBurstDelay));
    }
    // The direction is left from the last frame that had a target.
    transform().Translate(engine::Vec3(direction.Normalized() * pace * dt));
}

void ProjectileChaserController::Fields(engine::FieldVisitor& f) {
    ProjectileBehaviour::Fields(f);
    f("targetTagName", targetTagName);
    f("speed", speed);
    f("target", target);
    f("direction", direction);
}

}  // namespace Projectiles
