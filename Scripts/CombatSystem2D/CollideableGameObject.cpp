/*
 * Turns physics contacts into damage for objects that match the target tags and layers. Trigger
 * and solid contacts are both reduced to a ContactTarget, which Contact filters before ApplyDamage
 * runs the hit. Subclasses act through the hooks, called in a fixed order around the effect and
 * the damage.
 */
#include "Scripts/CombatSystem2D/CollideableGameObject.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"
#include "Scripts/CombatSystem2D/TargetMatch.h"

void CollideableGameObject::InitializeComponent(const std::vector<std::string>& tags, engine::LayerMask mask,
                                                int points) {
    targetTags = tags;
    targetLayerMask = mask;
    damagePoints = points;
}

void CollideableGameObject::OnEnable() { PlayCombatSfx(initialSfx); }

void CollideableGameObject::OnTriggerEnter2D(const engine::Collision2D& c) {
    // Runs before the canApplyDamage test, so the collider is cycled even when the contact does no
    // damage.
    ReenableOwnCollider();
    if (!canApplyDamage) return;
    Contact(ContactTarget::OfTrigger(c));
}

void CollideableGameObject::OnCollisionEnter2D(const engine::Collision2D& c) {
    ReenableOwnCollider();
    if (!canApplyDamage) return;
    engine::Log::Debug("oncollision layers " + std::to_string(c.layer));
    Contact(ContactTarget::OfCollision(c));
}

void CollideableGameObject::Contact(const ContactTarget& contact) {
    if (IsTarget(targetTags, targetLayerMask, contact) && contact.target) ApplyDamage(*contact.target);
}

void CollideableGameObject::ApplyDamage(engine::Object& target) {
    engine::Handle<engine::Object> other = &target;  // the hooks may remove things
    hitted = true;
    OnTargetHit();
    // Tested after OnTargetHit, so a hook that deactivates this object also suppresses the sound
    // and effect.
    if (impactEffect && gameObject().activeInHierarchy()) {
        PlayCombatSfx(impactSfx);
        engine::Instantiate(world(), impactEffect, transform().position());
    }
    // The handle is read again here because OnTargetHit may have destroyed the target; without a
    // receiver the damage hooks are skipped too.
    if (IDamageReporter* receiver = other ? other->GetComponent<IDamageReporter>() : nullptr) {
        OnBeginApplyDamage();
        receiver->TakeDamage(damagePoints);
        OnEndApplyDamage();
    }
    // Set for any matched target, even one that had no receiver to take the damage.
    appliedDamage = true;
    OnEndTargetHit();
}

void CollideableGameObject::ReenableOwnCollider() {
    if (auto* own = GetComponent<engine::Collider2D>()) {
        // Switching off and on leaves the collider enabled, whatever its state was before.
        own->SetEnabled(false);
        own->SetEnabled(true);
    }
}

void CollideableGameObject::Fields(engine::FieldVisitor& f) {
    f("impactEffect", impactEffect);
    f("initialSfx", initialSfx);
    f("impactSfx", impactSfx);
    f("damagePoints", damagePoints);
    f("targetLayerMask", targetLayerMask);
    f("targetTags", targetTags);
    f("canApplyDamage", canApplyDamage);
}
