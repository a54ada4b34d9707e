/*
 * Runs a physics projectile from launch to removal. Awake finds the rigid body, holds it still and
 * starts the lifetime countdown; Shoot then gives it its velocity and turns it along its path.
 * Stalling at launch, leaving the view and the end of the countdown all lead to DestroySelf, which
 * removes the whole object.
 */
#include "Scripts/CombatSystem2D/ProjectileGameObject.h"

#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Serialization/Fields.h"

// Derived classes get two hooks: OnAwakeGameObject runs before the body is looked up, OnAwake once
// the body is known and the countdown has started.
void ProjectileGameObject::Awake() {
    OnAwakeGameObject();
    InitializeComponent();
    if (autoDesactivationDelay > 0) StartRoutine(AutoDesactivate());
    OnAwake();
}

void ProjectileGameObject::InitializeComponent() {
    if (!_rigidbody2D) _rigidbody2D = GetComponent<engine::Rigidbody2D>();
    // Also clears the speed left from an earlier flight when a pooled object is prepared for
    // reuse.
    SetVelocity({});
}

void ProjectileGameObject::OnPostActivatationPoolObject() { StartRoutine(AutoDesactivate()); }

// Shared shape of every self-removing countdown: a second start waits a frame for the first to settle.
engine::Routine ProjectileGameObject::AutoDesactivate() {
    if (autoDesactivateRunning) co_await engine::NextFrame();
    autoDesactivateRunning = true;
    co_await engine::Wait(autoDesactivationDelay);
    autoDesactivateRunning = false;
    DestroySelf();
}

void ProjectileGameObject::Shoot(engine::Vec2 vectorForce) {
    SetVelocity(vectorForce);
    // Degrees counted anticlockwise from the right: a force of (0, 5) gives 90 and (-5, 0) gives
    // 180.
    float heading = std::atan2(vectorForce.y, vectorForce.x) * engine::kRad2Deg;
    if (vectorForce.x < 0) {
        // The art is drawn facing right; a flip keeps it upright when it flies left.
        if (auto* art = GetComponentInChildren<engine::SpriteRenderer>()) {
            if (canFlipY) art->SetFlipY(!art->flipY());
            if (canFlipX) art->SetFlipX(!art->flipX());
        }
        heading += deltaAngle;
    }
    transform().SetEulerAngles({0, 0, heading});
    // Judged on the launch force alone: (0.1, 0.1) has a length of about 0.14, under 0.2, so the
    // projectile goes at once unless notDestroyOnZeroSpeed is set.
    if (vectorForce.Length() < kStallSpeed && !notDestroyOnZeroSpeed) DestroySelf();
}

void ProjectileGameObject::OnInvisible() {
    if (!notDestroyOnZeroSpeed) DestroySelf();
}

// Stopping the routines also cancels the lifetime countdown, so from here on that countdown no
// longer removes the projectile.
void ProjectileGameObject::OnEndTargetHit() {
    SetVelocity({});
    StopAllRoutines();
}

void ProjectileGameObject::DestroySelf() { world().Destroy(&gameObject()); }

// A missing body reads as zero velocity, and SetVelocity then does nothing, so callers need no
// check of their own.
engine::Vec2 ProjectileGameObject::velocity() const {
    const engine::Rigidbody2D* rb = _rigidbody2D.get();
    return rb ? rb->velocity() : engine::Vec2{};
}

void ProjectileGameObject::SetVelocity(engine::Vec2 v) {
    if (engine::Rigidbody2D* rb = _rigidbody2D.get()) rb->SetVelocity(v);
}

void ProjectileGameObject::Fields(engine::FieldVisitor& f) {
    CollideableGameObject::Fields(f);
    f("autoDesactivationDelay", autoDesactivationDelay);
    f("notDestroyOnZeroSpeed", notDestroyOnZeroSpeed);
    f("canFlipX", canFlipX);
    f("canFlipY", canFlipY);
    f("deltaAngle", deltaAngle);
}
