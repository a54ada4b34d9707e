#pragma once
// Summons an object at each of its points, one after another (shootRate apart),
// each first a harmless warning, then a danger. Attack is ignored while a
// sequence runs; the next one is taken after the last point's pause.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"

class SummonPoints;

class SpellSummonController : public CombatRangedGameObject {
public:
    engine::Handle<SummonPoints> summonPoints;
    engine::TemplateRef summonObjectPrefab;  // carries a SummonObjectController

    void Attack() override;
    void StopAttack() override {}
    void StopAttack(float delay) override { (void)delay; }
    // One summoned object there, with this weapon's targets and damage.
    void SummonObject(engine::Vec2 position);
    // Objects summoned so far.
    int summoned() const { return summoned_; }

    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Summoning();
    int summoned_ = 0;
};
