/*
 * Plays the throw sound and sets the axe up on creation, then hurts what it hits and removes
 * itself.
 */
#include "Scripts/CombatSystem2D/AxeProjectile.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"

ENGINE_REGISTER_COMPONENT(AxeProjectile, "AxeProjectile")

void AxeProjectile::Awake() {
    PlayCombatSfx(projectileSfx);
    Initialize();
    // Scheduled at creation, so an axe that never meets a target still goes away.
    world().Destroy(&gameObject(), 3);
}

void AxeProjectile::OnCollision(engine::Object& other) {
    Hurt(other, damagePoints, damageSfx);
    DestroySelf();
}

void AxeProjectile::Fields(engine::FieldVisitor& f) {
    PorjectileGameObject::Fields(f);
    f("damagePoints", damagePoints);
    f("projectileSfx", projectileSfx);
}
