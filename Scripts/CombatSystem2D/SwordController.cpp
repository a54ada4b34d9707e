/*
 * Deals damage through a collider that a timed routine opens and shuts. Awake finds the collider
 * and closes it, Attack starts the routine, and contacts made while it is open arrive in the two
 * Enter methods. Both lead to ApplyDamage, which has the final say by tag.
 */
#include "Scripts/CombatSystem2D/SwordController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"
#include "Scripts/CombatSystem2D/TargetMatch.h"

ENGINE_REGISTER_COMPONENT(CombatSystem2D::SwordController, "CombatSystem2D.SwordController")

namespace CombatSystem2D {

void SwordController::Awake() { FetchAndClose(); }

// Fetches the collider anew each time, so the handle is refreshed at the end of an attack as well;
// without a collider it does nothing.
void SwordController::FetchAndClose() {
    _collider2D = GetComponent<engine::Collider2D>();
    if (_collider2D) _collider2D->SetEnabled(false);
}

void SwordController::Attack(float delay, float attackDuration) { StartRoutine(_Attack(delay, attackDuration)); }

// With a delay of 0.1 and a duration of 0.3 the box is open from 0.1 to 0.4, and the last closing
// comes at 0.7.
engine::Routine SwordController::_Attack(float delay, float attackDuration) {
    co_await engine::Wait(delay);
    if (_collider2D) _collider2D->SetEnabled(true);
    co_await engine::Wait(attackDuration);
    if (_collider2D) _collider2D->SetEnabled(false);
    // Settle once more after a further wait: whatever opened the box meanwhile, it ends shut.
    co_await engine::Wait(attackDuration);
    FetchAndClose();
}

void SwordController::ApplyDamage(engine::Object& target) {
    if (!TagIdMatches(targetTag, target.tag())) return;
    if (auto* receiver = target.GetComponent<IDamageReporter>()) receiver->TakeDamage(damagePoints);
    // Depends on the tag alone: a matching object without an IDamageReporter takes no damage but
    // still sounds.
    PlayCombatSfx(damageSfx);
}

void SwordController::OnTriggerEnter2D(const engine::Collision2D& c) {
    if (engine::Object* other = ContactTarget::OfTrigger(c).target) ApplyDamage(*other);
}

void SwordController::OnCollisionEnter2D(const engine::Collision2D& c) {
    // Uses the object of the other rigid body, when there is one, for both the tag and the damage,
    // so hitting a child collider hurts the body's owner.
    if (engine::Object* other = ContactTarget::OfCollision(c).tagObject) ApplyDamage(*other);
}

void SwordController::Fields(engine::FieldVisitor& f) {
    f("damagePoints", damagePoints);
    f("targetTag", targetTag);
    f("damageSfx", damageSfx);
}

}  // namespace CombatSystem2D
