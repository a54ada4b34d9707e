/*
 * Sets the potion up on creation and removes it on collision, ignoring the object hit and dealing
 * no damage.
 */
#include "Scripts/CombatSystem2D/BluePotionProjectile.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(BluePotionProjectile, "BluePotionProjectile")

void BluePotionProjectile::Awake() { Initialize(); }

void BluePotionProjectile::OnCollision(engine::Object& other) {
    (void)other;
    DestroySelf();
}
