#pragma once
// A melee weapon: a hit box (this object's own 2D collider) that an attack
// opens after a delay and closes after a while. It lands at most one hit per
// attack unless `forceEnableForever`, and can be limited to one designated
// target (the dragon companion picks its prey that way).
#include <string>
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Routine.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"
#include "Scripts/Game/ISceneStateReporter.h"

class CombatMeeleGameObject : public CombatGameObject, public ISceneStateReporter {
public:
    std::string TAG_LOG = "CombatMeeleGameObject";
    float attackDelay = 0.4f;
    float attackDuration = 0.3f;
    engine::Handle<engine::Object> feedbackEffect;  // shown while the hit box is open
    engine::Handle<engine::Object> damageEffect;    // shown when a hit lands
    engine::Handle<engine::Collider2D> _collider;
    bool appliedDamage = false;
    bool forceEnableForever = false;
    engine::AudioClipRef weaponSfx;
    engine::Vec2 damageOffset{};
    std::vector<engine::Handle<engine::Object>> appliedDamageObjects;
    bool takeFromTarget = false;
    engine::TemplateRef impactEffectPrefab;
    bool putEffectOnTarget = false;
    engine::Handle<engine::Object> targetDamage;
    engine::Handle<engine::Object> parentGameObject;  // home of damageEffect

    void Initialize(IDamageReporter* combatWeapon, engine::Object* weaponHolder) override;
    // Each timed attack starts with a clean slate (fresh hit list, `appliedDamage` cleared), so the
    // one-hit guard holds per attack rather than for the weapon's whole life.
    void Attack() override;
    void Attack(float delay, float duration);
    // Opens the hit box now for `duration` seconds.
    void Attack(float duration);
    void StopAttack() override;
    void StopAttack(float delay) override;
    void ForceDisable() override;

    void EnableCollider();
    void EnableCollider(float delay);
    void DisableCollider(float delay);
    void SetTargetDamage(engine::Object* target);
    void SetImpactEffectPrefab(const engine::TemplateRef& prefab) { impactEffectPrefab = prefab; }
    void ApplyDamage(engine::Object& target);

    void OnLoadSceneStart() override;
    void OnNewSceneLoaded() override {}

    void Awake() override;
    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;

    engine::Routine _Attack(float delay, float duration);
    engine::Routine _EnableCollider(float delay);
    engine::Routine _DisableCollider(float delay);

private:
    void SetHitBox(bool open);
    void PutDamageEffectHome();
};
