/*
 * Runs a melee swing by switching one collider on and off and turning the contacts made meanwhile
 * into damage. A timed attack clears the one-hit flag, appliedDamage, and starts a routine that
 * opens the hit box, waits and closes it. Physics calls the contact handlers, which filter by tag
 * and layer, tell the listener and pass the target to ApplyDamage, where the flag is read and set.
 * The collider must be cached before a swing, since SetHitBox does nothing without one.
 */
#include "Scripts/CombatSystem2D/CombatMeeleGameObject.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"
#include "Scripts/CombatSystem2D/TargetMatch.h"

ENGINE_REGISTER_COMPONENT(CombatMeeleGameObject, "CombatMeeleGameObject")

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void CombatMeeleGameObject::Awake() {
    _collider = GetComponent<engine::Collider2D>();
    SetHitBox(false);
    appliedDamage = false;
    parentGameObject = &gameObject();
}

void CombatMeeleGameObject::Initialize(IDamageReporter* combatWeapon, engine::Object* holder) {
    if (forceEnableForever) {
        // Looked up here as well, for an Initialize that comes before the collider has been
        // cached; without it SetHitBox would silently do nothing.
        if (!_collider) _collider = GetComponent<engine::Collider2D>();
        SetHitBox(true);
    }
    SetWeaponHolder(holder);
    SetWeaponCombatListener(combatWeapon);
    // Has no effect on a forceEnableForever weapon, so the box opened above stays open.
    DisableCollider(0);
}

void CombatMeeleGameObject::Attack() {
    appliedDamageObjects.clear();
    appliedDamage = false;
    PlayCombatSfx(weaponSfx);
    StartRoutine(_Attack(attackDelay, attackDuration));
}

void CombatMeeleGameObject::Attack(float delay, float duration) {
    appliedDamageObjects.clear();
    appliedDamage = false;
    StartRoutine(_Attack(delay, duration));
}

// Opens at once instead of through _Attack. EnableCollider clears appliedDamage first; a
// forceEnableForever weapon then stays open, since DisableCollider starts no routine for it.
void CombatMeeleGameObject::Attack(float duration) {
    PlayCombatSfx(weaponSfx);
    EnableCollider();
    DisableCollider(duration);
}

void CombatMeeleGameObject::StopAttack() { DisableCollider(0); }
void CombatMeeleGameObject::StopAttack(float delay) { DisableCollider(delay); }
// Goes straight to the collider: it takes effect within the call and closes even a
// forceEnableForever weapon, which DisableCollider leaves open.
void CombatMeeleGameObject::ForceDisable() { SetHitBox(false); }

void CombatMeeleGameObject::EnableCollider() {
    appliedDamage = false;
    SetHitBox(true);
}

void CombatMeeleGameObject::EnableCollider(float delay) { StartRoutine(_EnableCollider(delay)); }

void CombatMeeleGameObject::DisableCollider(float delay) {
    if (!forceEnableForever) StartRoutine(_DisableCollider(delay));
}

void CombatMeeleGameObject::SetTargetDamage(engine::Object* target) {
    targetDamage = target;
    PutDamageEffectHome();
}

void CombatMeeleGameObject::OnLoadSceneStart() {
    // A hit may have left the effect on a target that is about to go with its scene.
    PutDamageEffectHome();
}

void CombatMeeleGameObject::OnTriggerEnter2D(const engine::Collision2D& c) {
    ContactTarget contact = ContactTarget::OfTrigger(c);
    if (!IsTarget(targetTags, targetLayerMask, contact)) return;
    engine::Log::Debug("COLLISION");
    // Held by handle and tested again after OnHitTarget, because the listener runs its own code
    // and may remove the target.
    engine::Handle<engine::Object> target = contact.target;
    OnHitTarget();
    if (target) ApplyDamage(*target);
}

void CombatMeeleGameObject::OnCollisionEnter2D(const engine::Collision2D& c) {
    engine::Log::Debug("oncollision layers " + std::to_string(c.layer));
    ContactTarget contact = ContactTarget::OfCollision(c);
    if (!IsTarget(targetTags, targetLayerMask, contact)) return;
    engine::Handle<engine::Object> target = contact.target;
    OnHitTarget();
    if (target) ApplyDamage(*target);
}

void CombatMeeleGameObject::ApplyDamage(engine::Object& target) {
    IDamageReporter* receiver = target.GetComponent<IDamageReporter>();
    engine::Log::Debug(TAG_LOG + " ApplyDamage try apply damage takeFromTarget: " + TrueFalse(takeFromTarget) +
                       " appliedDamage: " + TrueFalse(appliedDamage) + " ");
    // With takeFromTarget set, only the object in targetDamage can be hurt; otherwise the target
    // is not restricted here.
    bool designated = !takeFromTarget || targetDamage.get() == &target;
    if (!receiver || appliedDamage || !designated) return;
    engine::Log::Debug(TAG_LOG + " ApplyDamage TRY TO APPLY");

    engine::Vec3 at = target.transform().position() + engine::Vec3(damageOffset);
    at.z = 0;
    if (putEffectOnTarget) {
        if (damageEffect) {
            engine::Log::Debug(TAG_LOG + " ApplyDamage change position damageEffect");
            // Detached so that it stays where the hit happened instead of moving with the weapon;
            // PutDamageEffectHome later gives it its parent back.
            damageEffect->SetParent(nullptr);
            damageEffect->transform().SetPosition(at);
            damageEffect->SetActive(true);
        }
        if (impactEffectPrefab) engine::Instantiate(world(), impactEffectPrefab, at);
    } else if (damageEffect) {
        damageEffect->SetActive(true);
    }

    appliedDamageObjects.emplace_back(&target);
    receiver->TakeDamage(damagePoints);
    engine::Log::Debug(TAG_LOG + " TakeDamage TRY TO APPLY");
    // Shuts out further hits until an attack or EnableCollider() clears the flag. If two enemies
    // enter during one swing with 10 damagePoints, both are reported to the listener, but
    // TakeDamage(10) reaches the first alone.
    if (!forceEnableForever) appliedDamage = true;
    // The designation is used up by one hit: with takeFromTarget set, targetDamage must be set
    // again before the next.
    targetDamage.Reset();
}

engine::Routine CombatMeeleGameObject::_Attack(float delay, float duration) {
    PlayCombatSfx(weaponSfx);
    // With the default 0.4 and 0.3, the box opens 0.4 s after the attack starts and closes at 0.7
    // s.
    co_await engine::Wait(delay);
    SetHitBox(true);
    if (feedbackEffect) feedbackEffect->SetActive(true);
    co_await engine::Wait(duration);
    SetHitBox(false);
    if (feedbackEffect) feedbackEffect->SetActive(false);
}

engine::Routine CombatMeeleGameObject::_EnableCollider(float delay) {
    co_await engine::Wait(delay);
    SetHitBox(true);
}

engine::Routine CombatMeeleGameObject::_DisableCollider(float delay) {
    co_await engine::Wait(delay);
    SetHitBox(false);
}

void CombatMeeleGameObject::SetHitBox(bool open) {
    if (_collider) _collider->SetEnabled(open);
}

void CombatMeeleGameObject::PutDamageEffectHome() {
    if (parentGameObject && damageEffect) damageEffect->SetParent(parentGameObject.get());
}

void CombatMeeleGameObject::Fields(engine::FieldVisitor& f) {
    CombatGameObject::Fields(f);
    f("TAG_LOG", TAG_LOG);
    f("attackDelay", attackDelay);
    f("attackDuration", attackDuration);
    f("feedbackEffect", feedbackEffect);
    f("damageEffect", damageEffect);
    f("forceEnableForever", forceEnableForever);
    f("weaponSfx", weaponSfx);
    f("damageOffset", damageOffset);
    f("takeFromTarget", takeFromTarget);
    f("impactEffectPrefab", impactEffectPrefab);
    f("putEffectOnTarget", putEffectOnTarget);
    f("targetDamage", targetDamage);
}
