/*
 * Shows an effect for a limited time: enabling the object starts a routine that switches it off
 * again after autoDesactivateDelay.
 */
#include "Scripts/CombatSystem2D/ShootEffect.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(ShootEffect, "ShootEffect")

void ShootEffect::Awake() {
    gameObject().SetActive(false);
    // Set after the hiding, so that an enable during creation starts no countdown.
    created_ = true;
}

void ShootEffect::OnEnable() {
    if (created_ && gameObject().activeInHierarchy()) StartRoutine(AutoDesactivate());
}

engine::Routine ShootEffect::AutoDesactivate() {
    // An overlapping start is put off by one frame, not dropped.
    if (autoDesactivateRunning) co_await engine::NextFrame();
    autoDesactivateRunning = true;
    co_await engine::Wait(autoDesactivateDelay);
    // Cleared before the object goes inactive, so the next showing finds no countdown marked as
    // running.
    autoDesactivateRunning = false;
    gameObject().SetActive(false);
}

void ShootEffect::Fields(engine::FieldVisitor& f) {
    f("autoDesactivateDelay", autoDesactivateDelay);
    f("autoDesactivateRunning", autoDesactivateRunning);
}
