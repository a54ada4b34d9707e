/*
 * Calls are passed on to the listed weapons in list order, while BeginShoot and StopShooting keep
 * the group's own shooting state in step.
 */
#include "Scripts/CombatSystem2D/MultiCombatRangedGameObject.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(MultiCombatRangedGameObject, "MultiCombatRangedGameObject")

void MultiCombatRangedGameObject::Initialize(IDamageReporter* listener, engine::Object* holder) {
    for (auto& weapon : combatRanngedObjects)
        if (CombatRangedGameObject* w = weapon.get()) w->Initialize(listener, holder);
}

void MultiCombatRangedGameObject::Attack() {
    // The group itself turns no trigger away; each weapon's own Attack decides whether it is ready
    // to fire.
    BeginShoot();
    for (auto& weapon : combatRanngedObjects)
        if (CombatRangedGameObject* w = weapon.get()) w->Attack();
}

void MultiCombatRangedGameObject::StopAttack() {
    StopShooting();
    for (auto& weapon : combatRanngedObjects)
        if (CombatRangedGameObject* w = weapon.get()) w->StopAttack();
}

void MultiCombatRangedGameObject::StopAttack(float delay) {
    (void)delay;
    // The delay is dropped: the weapons are told to stop at once.
    StopAttack();
}

void MultiCombatRangedGameObject::Fields(engine::FieldVisitor& f) {
    CombatRangedGameObject::Fields(f);
    f("combatRanngedObjects", combatRanngedObjects);
}
