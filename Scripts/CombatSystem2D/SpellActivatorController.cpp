/*
 * Prepares a spell object once and then shows it on demand. Awake hands this weapon's targets and
 * damage to the spell's colliding parts, and Attack merely plays the sound, turns the object and
 * activates it. Without a spellHolder both do nothing.
 */
#include "Scripts/CombatSystem2D/SpellActivatorController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/CollideableGameObject.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"

ENGINE_REGISTER_COMPONENT(SpellActivatorController, "SpellActivatorController")

void SpellActivatorController::Awake() {
    engine::Object* spell = spellHolder.get();
    if (!spell) return;
    // Emptied first so that a repeated Awake does not list parts twice.
    impls.clear();
    for (CollideableGameObject* part : spell->GetComponentsInChildren<CollideableGameObject>()) {
        part->InitializeComponent(targetTags, targetLayerMask, damagePoints);
        impls.emplace_back(part);
    }
    // With alwaysActive the spell stays on from creation, and Attack then just turns it and plays
    // the sound.
    spell->SetActive(alwaysActive);
}

void SpellActivatorController::Attack() {
    engine::Object* spell = spellHolder.get();
    if (!spell) return;
    PlayCombatSfx(attackSfx);
    if (!notTakeHolderRotation) {
        // The caster's facing: its holder when it has one, else the object the activator sits on.
        const engine::Object* holder = weaponHolder ? weaponHolder.get() : &gameObject();
        // Takes the facing from the y angle alone, dropping any tilt in x and z, and does so
        // before the spell is shown.
        spell->transform().SetEulerAngles({0, holder->transform().eulerAngles().y, 0});
    }
    spell->SetActive(true);
}

void SpellActivatorController::Fields(engine::FieldVisitor& f) {
    CombatGameObject::Fields(f);
    f("initSfx", initSfx);
    f("attackSfx", attackSfx);
    f("spellHolder", spellHolder);
    f("isAttacking", isAttacking);
    f("alwaysActive", alwaysActive);
    f("notTakeHolderRotation", notTakeHolderRotation);
}
