/*
 * Attack has to pass TryBeginShoot; then a routine throws once, waits shootRate seconds and calls
 * StopShooting. Throw does the work: it copies the prefab at the launcher, hands it the target
 * mask and pushes it along the aim. Throw has no gate of its own, so a direct call ignores the
 * cool-down.
 */
#include "Scripts/CombatSystem2D/ThrowingLauncherController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"
#include "Scripts/CombatSystem2D/PorjectileGameObject.h"

ENGINE_REGISTER_COMPONENT(ThrowingLauncherController, "ThrowingLauncherController")

void ThrowingLauncherController::Attack() {
    if (TryBeginShoot()) StartRoutine(Firing());
}

engine::Routine ThrowingLauncherController::Firing() {
    Throw();
    co_await engine::Wait(shootRate);
    StopShooting();
}

engine::Object* ThrowingLauncherController::Throw() {
    if (!projectilePrefab) return nullptr;
    PlayCombatSfx(attackSfx);
    CalculateShootDirection();
    engine::Vec3 at = transform().position();
    at.z = 0;
    engine::Object* copy = engine::Instantiate(*this, projectilePrefab, at);
    if (!copy) return nullptr;  // the reason is logged by Instantiate
    auto* thrown = copy->GetComponent<PorjectileGameObject>();
    if (!thrown) {
        engine::Log::Error("ThrowingLauncherController '" + name() + "': '" + projectilePrefab.path() +
                           "' is not a thrown projectile");
        // The copy already exists in the world at this point, so it is destroyed rather than left
        // lying there unlaunched.
        world().Destroy(copy);
        return nullptr;
    }
    thrown->targetLayerMask = targetLayerMask;
    // The throw is an impulse: scaled by the body's mass it leaves at shootForce.
    const engine::Rigidbody2D* body = copy->GetComponent<engine::Rigidbody2D>();
    // With mass 2 and shootForce 5 the impulse is 10, which gives a speed of 5 again; without a
    // body the factor is 1.
    const float mass = body ? body->mass() : 1;
    thrown->ApplyForce((shootDirection * shootForce + externForce) * mass);
    ++throws_;
    return copy;
}
