/*
 * Gives SpellHolderController concrete casters to call through the SpellCasterGameObject
 * interface. QuietSpellCaster implements the three abstract calls once, so the kinds derived from
 * it add just their values and a Fields method.
 */
#pragma once
// The five caster kinds: settings only, their casts do nothing.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Scripts/CombatSystem2D/SpellCasterGameObject.h"

// The shared do-nothing casts.
class QuietSpellCaster : public SpellCasterGameObject {
public:
    // The casts to void mark the parameters as deliberately unused, which keeps compiler warnings
    // away.
    void Attack(engine::Vec2 postion, bool isLookingRight) override { (void)postion, (void)isLookingRight; }
    void Attack(engine::Vec2 postion, engine::Vec2 direction, bool isLookingRight) override {
        (void)postion, (void)direction, (void)isLookingRight;
    }
    // Holds no cool-down or other state, so asking changes nothing.
    bool CanAttack() override { return true; }
};

class ParabolicSpellLauncher : public QuietSpellCaster {
public:
    float force = 12;
    float angle = 0;
    void Fields(engine::FieldVisitor& f) override;
};

class TargetChaserSpellLauncher : public QuietSpellCaster {
public:
    float force = 12;
    engine::Handle<engine::Object> pivotPosition;
    engine::Handle<engine::Object> targetTransform;
    // Reached from SpellHolderController::SetTarget after a dynamic_cast to this type, so the
    // other kinds are never given a target.
    void SetTargetTransform(engine::Object* target) { targetTransform = target; }
    void Fields(engine::FieldVisitor& f) override;
};

class PlayerChaserSpellLauncher : public QuietSpellCaster {
public:
    float force = 2;
    void Fields(engine::FieldVisitor& f) override;
};

class SpellFireLauncher : public QuietSpellCaster {
public:
    float force = 0;
    float upForce = 0.2f;
    void Fields(engine::FieldVisitor& f) override;
};

class SpiderWebLauncher : public QuietSpellCaster {
public:
    float force = 2;
    void Fields(engine::FieldVisitor& f) override;
};
