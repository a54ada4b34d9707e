/*
 * Reports weapon contacts to the registered listener and lists the settings shared by weapons for
 * serialization.
 */
#include "Scripts/CombatSystem2D/CombatGameObject.h"

void CombatGameObject::OnHitTarget() {
    // The amount is a fixed 1, whatever damagePoints holds; without a listener nothing happens.
    if (IDamageReporter* listener = combatGameObject.get()) listener->TakeDamage(1);
}

void CombatGameObject::Fields(engine::FieldVisitor& f) {
    f("targetLayerMask", targetLayerMask);
    f("targetTags", targetTags);
    f("targetTagOptions", targetTagOptions);
    f("weaponHolder", weaponHolder);
    f("combatGameObject", combatGameObject);
    f("weaponHolderLookingDirection", weaponHolderLookingDirection);
    f("weaponHolderLookingRight", weaponHolderLookingRight);
    f("damagePoints", damagePoints);
}
