#pragma once
// Summons a projectile at each of its points, one after another (shootRate
// apart), and orders each to attack projectileAttackDelay after it appears.
// Attack is ignored while a sequence runs.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"

class SummonPoints;

class SummonProjectilesController : public CombatRangedGameObject {
public:
    float projectileAttackDelay = 1;
    engine::Handle<SummonPoints> summonPoints;
    engine::TemplateRef summonObjectPrefab;  // carries a ProjectileGameObject

    void Attack() override;
    void StopAttack() override {}
    void StopAttack(float delay) override { (void)delay; }
    void SummonObject(engine::Vec2 position);

    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Summoning();
};
