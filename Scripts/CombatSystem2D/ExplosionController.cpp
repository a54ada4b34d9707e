/*
 * Hurts matching objects that touch the explosion until its timer destroys it. Awake plays the
 * sound; OnEnable starts the countdown that ends in Disable; meanwhile both contact handlers go
 * through Hit. No hit is remembered, so each new contact deals damagePoints again.
 */
#include "Scripts/CombatSystem2D/ExplosionController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collision2D.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"
#include "Scripts/CombatSystem2D/TargetMatch.h"

ENGINE_REGISTER_COMPONENT(ExplosionController, "ExplosionController")

void ExplosionController::Awake() { PlayCombatSfx(initSfx); }

void ExplosionController::OnEnable() { StartRoutine(AutoDesactivate()); }

engine::Routine ExplosionController::AutoDesactivate() {
    if (autoDesactivateRunning) co_await engine::NextFrame();
    autoDesactivateRunning = true;
    co_await engine::Wait(autoDesactivateDelay);
    autoDesactivateRunning = false;
    Disable();
}

// Destroys the object rather than deactivating it, so an explosion is not reused after its delay.
void ExplosionController::Disable() { world().Destroy(&gameObject()); }

void ExplosionController::OnTriggerEnter2D(const engine::Collision2D& c) { Hit(c, true); }
void ExplosionController::OnCollisionEnter2D(const engine::Collision2D& c) { Hit(c, false); }

void ExplosionController::Hit(const engine::Collision2D& c, bool trigger) {
    engine::Object* other = c.gameObject.get();
    if (!other) return;
    engine::Log::Debug("oncollision layers " + other->name());
    // The trigger flag picks how the contact is read for the tag and layer test, while the damage
    // receiver is looked up on the touched object itself.
    const ContactTarget contact = trigger ? ContactTarget::OfTrigger(c) : ContactTarget::OfCollision(c);
    if (!IsTarget(targetDamageTags, targetDamageLayerMask, contact)) return;
    if (IDamageReporter* receiver = other->GetComponent<IDamageReporter>()) receiver->TakeDamage(damagePoints);
}

void ExplosionController::Fields(engine::FieldVisitor& f) {
    f("initSfx", initSfx);
    f("autoDesactivateDelay", autoDesactivateDelay);
    f("targetDamageLayerMask", targetDamageLayerMask);
    f("targetDamageTags", targetDamageTags);
    f("targetDamageOptions", targetDamageOptions);
    f("damagePoints", damagePoints);
}
