#include "Scripts/CombatSystem2D/RollingProjectile.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(RollingProjectile, "RollingProjectile")

void RollingProjectile::Awake() {
    Initialize();
    world().Destroy(&gameObject(), destructionDelay);
}

void RollingProjectile::OnCollision(engine::Object& other) {
    Hurt(other, damagePoints, damageSfx);
    DestroySelf();
}

// After the physics has had its say, so the roll keeps its pace up slopes and after bumps.
void RollingProjectile::LateUpdate() {
    if (direction == engine::Vec2{}) return;
    if (engine::Rigidbody2D* rb = rigidbody2D.get()) rb->SetVelocity({direction.x * speed, rb->velocity().y});
}

void RollingProjectile::Fields(engine::FieldVisitor& f) {
    PorjectileGameObject::Fields(f);
    f("damagePoints", damagePoints);
    f("destructionDelay", destructionDelay);
    f("speed", speed);
}
