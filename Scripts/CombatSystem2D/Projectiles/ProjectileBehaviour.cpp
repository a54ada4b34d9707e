/*
 * Flies an object by moving its transform every frame, with no rigid body involved. Shoot stores
 * the velocity in force and Update applies it. There are two ways out: the timer ends in Burst,
 * which spawns the explosion, while leaving the view removes the object without one.
 */
#include "Scripts/CombatSystem2D/Projectiles/ProjectileBehaviour.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"

namespace Projectiles {

void ProjectileBehaviour::Awake() {
    if (aliveDuration > 0) StartRoutine(BurstAfter(aliveDuration));
}

void ProjectileBehaviour::SetAliveDuration(float duration) {
    // Zero or a negative duration is ignored, so it cannot be used to lift a time limit.
    if (duration <= 0) return;
    aliveDuration = duration;
    StartRoutine(BurstAfter(duration));
}

engine::Routine ProjectileBehaviour::BurstAfter(float seconds) {
    co_await engine::Wait(seconds);
    Burst();
}

void ProjectileBehaviour::Burst() {
    if (explosionPrefab) engine::Instantiate(*this, explosionPrefab, transform().position());
    world().Destroy(&gameObject());
}

void ProjectileBehaviour::Shoot(engine::Vec2 f) {
    transform().SetEulerAngles({0, 0, std::atan2(f.y, f.x) * engine::kRad2Deg});
    force = f;
    // The hook runs last, so a derived class already finds the new rotation and force in place.
    OnAwakeProjectile();
}

// Scaled by the frame time to be independent of frame rate: a force of (-6, 0) over 0.02 seconds
// moves it by -0.12.
void ProjectileBehaviour::Update() { transform().Translate(engine::Vec3(force * world().time().deltaTime)); }

void ProjectileBehaviour::OnInvisible() {
    engine::Log::Debug("OnInvisible HH");
    world().Destroy(&gameObject());
}

void ProjectileBehaviour::Fields(engine::FieldVisitor& f) {
    f("explosionPrefab", explosionPrefab);
    f("aliveDuration", aliveDuration);
    f("force", force);
}

}  // namespace Projectiles
