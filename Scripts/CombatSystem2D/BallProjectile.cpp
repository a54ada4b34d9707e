/*
 * Sets the ball up with a time limit on creation, and ends it earlier if it hits a target.
 */
#include "Scripts/CombatSystem2D/BallProjectile.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(BallProjectile, "BallProjectile")

void BallProjectile::Awake() {
    Initialize();
    // The delay is read once here; changing destructionDelay afterwards does not reschedule the
    // ball.
    world().Destroy(&gameObject(), destructionDelay);
}

void BallProjectile::OnCollision(engine::Object& other) {
    Hurt(other, damagePoints, damageSfx);
    DestroySelf();
}

void BallProjectile::Fields(engine::FieldVisitor& f) {
    PorjectileGameObject::Fields(f);
    f("damagePoints", damagePoints);
    f("destructionDelay", destructionDelay);
}
