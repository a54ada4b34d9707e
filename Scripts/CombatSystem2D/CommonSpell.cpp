#include "Scripts/CombatSystem2D/CommonSpell.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(CommonSpell, "CommonSpell")

// Removal takes effect at the end of the frame, so the hit's damage still lands.
void CommonSpell::OnTargetHit() {
    if (canBeDestroyed) world().Destroy(&gameObject());
}

void CommonSpell::Fields(engine::FieldVisitor& f) {
    CollideableGameObject::Fields(f);
    f("canBeDestroyed", canBeDestroyed);
}
