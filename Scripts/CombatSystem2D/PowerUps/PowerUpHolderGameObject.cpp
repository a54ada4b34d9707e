/*
 * Passes a force or the carrying object on to the wrapped weapon. The handle is looked up on each
 * call; when it is empty the call does nothing, and the value is not kept for a weapon assigned
 * later.
 */
#include "Scripts/CombatSystem2D/PowerUps/PowerUpHolderGameObject.h"

#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"

namespace CombatSystem2D {

void PowerUpHolderGameObject::SetExternForce(engine::Vec2 force) {
    if (CombatGameObject* weapon = combatGameObject.get()) weapon->SetExternForce(force);
}

void PowerUpHolderGameObject::SetWeaponHolder(engine::Object* weaponHolder) {
    if (CombatGameObject* weapon = combatGameObject.get()) weapon->SetWeaponHolder(weaponHolder);
}

void PowerUpHolderGameObject::Fields(engine::FieldVisitor& f) { f("combatGameObject", combatGameObject); }

}  // namespace CombatSystem2D
