/*
 * Registers the concrete caster kinds and exposes their settings to the engine's field visitor.
 * Casting behaviour comes from QuietSpellCaster, which is a shared base and is not registered
 * itself.
 */
#include "Scripts/CombatSystem2D/SpellCasterKinds.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(ParabolicSpellLauncher, "ParabolicSpellLauncher")
ENGINE_REGISTER_COMPONENT(TargetChaserSpellLauncher, "TargetChaserSpellLauncher")
ENGINE_REGISTER_COMPONENT(PlayerChaserSpellLauncher, "PlayerChaserSpellLauncher")
ENGINE_REGISTER_COMPONENT(SpellFireLauncher, "SpellFireLauncher")
ENGINE_REGISTER_COMPONENT(SpiderWebLauncher, "SpiderWebLauncher")

void ParabolicSpellLauncher::Fields(engine::FieldVisitor& f) {
    f("force", force);
    f("angle", angle);
}

// Visits the two object handles along with the number; targetTransform can also be replaced at run
// time through SetTargetTransform, which SpellHolderController::SetTarget calls.
void TargetChaserSpellLauncher::Fields(engine::FieldVisitor& f) {
    f("force", force);
    f("pivotPosition", pivotPosition);
    f("targetTransform", targetTransform);
}

void PlayerChaserSpellLauncher::Fields(engine::FieldVisitor& f) { f("force", force); }

void SpellFireLauncher::Fields(engine::FieldVisitor& f) {
    f("force", force);
    f("upForce", upForce);
}

void SpiderWebLauncher::Fields(engine::FieldVisitor& f) { f("force", force); }
