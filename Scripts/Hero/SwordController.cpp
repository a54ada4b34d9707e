/*
 * Times a sword's hit volume and deals damage to what enters it. Attack starts a routine that
 * opens and shuts the collider, and the trigger callback passes entries on to ApplyDamage only
 * while it is open. The collider's enabled flag is the only record of an open window, so
 * overlapping attacks share it.
 */
#include "Scripts/Hero/SwordController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"

ENGINE_REGISTER_COMPONENT(SwordController, "SwordController")

void SwordController::Awake() { CloseHitVolume(); }

void SwordController::CloseHitVolume() {
    // A collider that is already set is kept; the lookup only fills an empty handle.
    if (!collider2D) collider2D = GetComponent<engine::Collider2D>();
    SetHitVolume(false);
}

void SwordController::SetHitVolume(bool open) {
    if (engine::Collider2D* volume = collider2D.get()) volume->SetEnabled(open);
}

bool SwordController::hitVolumeOpen() const {
    const engine::Collider2D* volume = collider2D.get();
    return volume && volume->enabled();
}

void SwordController::Attack(float delay, float attackDuration) {
    PlayCombatSfx(weaponSfx);
    StartRoutine(_Attack(delay, attackDuration));
}

engine::Routine SwordController::_Attack(float delay, float attackDuration) {
    co_await engine::Wait(delay);
    SetHitVolume(true);
    co_await engine::Wait(attackDuration);
    // Attack(0.1, 0.3) opens the volume at 0.1 s, shuts it at 0.4 s and shuts it again at 0.7 s.
    SetHitVolume(false);
    // Once more after a further wait: however the windows overlapped, the volume ends shut.
    co_await engine::Wait(attackDuration);
    CloseHitVolume();
}

void SwordController::ApplyDamage(engine::Object& target) {
    if (!TagIdMatches(targetTag, target.tag())) return;
    // A tagged target without an IDamageReporter loses nothing but still gets the touch sound; an
    // untagged one has already left without it.
    if (auto* receiver = target.GetComponent<IDamageReporter>()) receiver->TakeDamage(damagePoints);
    PlayCombatSfx(damageSfx);
}

void SwordController::OnTriggerEnter2D(const engine::Collision2D& c) {
    // Disabling the volume ends its contacts, so re-opening it counts every overlap as a new entry.
    if (!hitVolumeOpen()) return;
    if (engine::Object* other = c.gameObject.get()) ApplyDamage(*other);
}

void SwordController::Fields(engine::FieldVisitor& f) {
    f("damagePoints", damagePoints);
    f("targetTag", targetTag);
    f("collider2D", collider2D);
    f("weaponSfx", weaponSfx);
    f("damageSfx", damageSfx);
}
