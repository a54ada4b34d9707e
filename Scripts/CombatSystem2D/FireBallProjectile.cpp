/*
 * The fireball hurts the object it collides with and then removes itself. Awake also books its
 * destruction destructionDelay ahead, so one that meets nothing does not stay in the scene.
 */
#include "Scripts/CombatSystem2D/FireBallProjectile.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(FireBallProjectile, "FireBallProjectile")

void FireBallProjectile::Awake() {
    Initialize();
    world().Destroy(&gameObject(), destructionDelay);
}

void FireBallProjectile::OnCollision(engine::Object& other) {
    Hurt(other, damagePoints, damageSfx);
    DestroySelf();
}

void FireBallProjectile::Fields(engine::FieldVisitor& f) {
    PorjectileGameObject::Fields(f);
    f("damagePoints", damagePoints);
    f("destructionDelay", destructionDelay);
}
