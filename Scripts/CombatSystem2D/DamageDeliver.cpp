/*
 * Hurts or kills what its collider touches. Both handlers choose the object for their kind of
 * contact and give it to ApplyDamage, which goes through targetTags and calls the receiver;
 * nothing is remembered between contacts, so each new one hurts again.
 */
#include "Scripts/CombatSystem2D/DamageDeliver.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"
#include "Scripts/CombatSystem2D/TargetMatch.h"

ENGINE_REGISTER_COMPONENT(DamageDeliver, "DamageDeliver")

void DamageDeliver::ApplyDamage(engine::Object& target) {
    // A handle, tested on each turn of the loop, because TakeDamage or Die may remove the object
    // while tags are still left.
    engine::Handle<engine::Object> other = &target;
    for (TagId tag : std::vector<TagId>(targetTags)) {  // a copy: a receiver may retarget us
        if (!other || !TagIdMatches(tag, other->tag())) continue;
        IDamageReporter* receiver = other->GetComponent<IDamageReporter>();
        if (!receiver) continue;
        if (forceDie)
            receiver->Die();
        else
            receiver->TakeDamage(damagePoints);
    }
}

void DamageDeliver::OnTriggerEnter2D(const engine::Collision2D& c) {
    if (engine::Object* other = ContactTarget::OfTrigger(c).target) ApplyDamage(*other);
}

void DamageDeliver::OnCollisionEnter2D(const engine::Collision2D& c) {
    // The body's object: a hero whose feet touch the spikes is hit on the hero.
    if (engine::Object* other = ContactTarget::OfCollision(c).tagObject) ApplyDamage(*other);
}

void DamageDeliver::Fields(engine::FieldVisitor& f) {
    f("targetTags", targetTags);
    f("forceDie", forceDie);
    f("damagePoints", damagePoints);
}
