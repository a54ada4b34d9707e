#pragma once
// An area spell: a prepared spell object under the caster that Attack switches
// on, turned the way the caster faces. The spell switches itself off again
// (an AutoDesactivate on it, typically); the activator never does.
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"

class CollideableGameObject;

class SpellActivatorController : public CombatGameObject {
public:
    engine::AudioClipRef initSfx;  // kept for authors; nothing plays it
    engine::AudioClipRef attackSfx;
    engine::Handle<engine::Object> spellHolder;
    std::vector<engine::Handle<CollideableGameObject>> impls;  // the spell's damage parts, found at creation
    bool isAttacking = false;                                  // nothing sets it
    bool alwaysActive = false;
    bool notTakeHolderRotation = false;

    bool IsAttacking() const { return isAttacking; }

    void Initialize(IDamageReporter* listener, engine::Object* holder) override {
        (void)listener;
        (void)holder;
    }
    void Attack() override;
    void StopAttack() override {}
    void StopAttack(float delay) override { (void)delay; }
    void ForceDisable() override {}

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};
