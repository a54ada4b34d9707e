#include "Scripts/CombatSystem2D/PurplePotionProjectile.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/ExplosionRow.h"

ENGINE_REGISTER_COMPONENT(PurplePotionProjectile, "PurplePotionProjectile")

void PurplePotionProjectile::Awake() { Initialize(); }

void PurplePotionProjectile::OnCollision(engine::Object& other) {
    (void)other;
    if (engine::Object* art = spriteHolder.get()) art->SetActive(false);
    // The potion bursts right after this; the row goes on on an object of its own.
    const float side = projectileForce.x < 0 ? -1.f : 1.f;
    ExplosionRow::Start(world(), explosions, transform().position().xy(), delta * side);
}

void PurplePotionProjectile::Fields(engine::FieldVisitor& f) {
    PorjectileGameObject::Fields(f);
    f("delta", delta);
    f("explosions", explosions);
}
