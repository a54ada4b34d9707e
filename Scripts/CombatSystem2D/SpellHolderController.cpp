/*
 * Passes attacks on to the caster found on the same object, adding the pivot's position and the
 * facing. The caster is looked up in Awake, and without one both Attack forms do nothing.
 */
#include "Scripts/CombatSystem2D/SpellHolderController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"
#include "Scripts/CombatSystem2D/SpellCasterKinds.h"

ENGINE_REGISTER_COMPONENT(SpellHolderController, "SpellHolderController")

void SpellHolderController::Awake() { spellCasterGameObject = GetComponent<SpellCasterGameObject>(); }

void SpellHolderController::SetTarget(engine::Object* target) {
    // Looks again in case a target is set before Awake has found the caster.
    if (!spellCasterGameObject) spellCasterGameObject = GetComponent<SpellCasterGameObject>();
    if (auto* chaser = dynamic_cast<TargetChaserSpellLauncher*>(spellCasterGameObject.get()))
        chaser->SetTargetTransform(target);
}

void SpellHolderController::Attack() {
    SpellCasterGameObject* caster = spellCasterGameObject.get();
    if (!caster) return;
    // Sounds for this form alone; the one with a direction casts silently.
    PlayCombatSfx(attackSfx);
    caster->Attack(GetPivotPosition(), LooksRight());
}

void SpellHolderController::Attack(engine::Vec2 direction) {
    if (SpellCasterGameObject* caster = spellCasterGameObject.get())
        caster->Attack(GetPivotPosition(), direction, LooksRight());
}

engine::Vec2 SpellHolderController::GetPivotPosition() const {
    return (pivot ? pivot->transform() : transform()).position().xy();
}

// Demands an almost unturned object: right().x is 1 at no turn and -1 at a half turn about y, and
// about 2.6 degrees is already enough to fall below 0.999.
bool SpellHolderController::LooksRight() const { return transform().right().x > 0.999f; }

void SpellHolderController::Fields(engine::FieldVisitor& f) {
    f("spellCasterGameObject", spellCasterGameObject);
    f("pivot", pivot);
    f("attackSfx", attackSfx);
}
