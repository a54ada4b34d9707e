/*
 * Applies one flag, revealed, to the active state of the direct children: at creation as it
 * stands, then as true on the first reported death of a final boss, whichever id it carries.
 */
#include "Scripts/World/BossDefeatReveal.h"

#include <vector>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(BossDefeatReveal, "BossDefeatReveal")

void BossDefeatReveal::Awake() { ShowChildren(revealed); }

void BossDefeatReveal::OnFinalBossDie(FinalBossId) {
    // Later reports leave the children as they are.
    if (revealed) return;
    revealed = true;
    ShowChildren(true);
}

void BossDefeatReveal::ShowChildren(bool shown) {
    // Copied first: activating a child may run its components' creation calls.
    std::vector<engine::Object*> children;
    for (engine::Transform* child : gameObject().transform().children()) children.push_back(&child->gameObject());
    for (engine::Object* child : children) child->SetActive(shown);
}

void BossDefeatReveal::Fields(engine::FieldVisitor& f) { f("revealed", revealed); }
