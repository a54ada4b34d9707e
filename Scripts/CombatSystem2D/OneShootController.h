#pragma once
// One shot per trigger, then a cool-down of shootRate.
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"

class OneShootController : public CombatRangedGameObject {
public:
    void Attack() override;
    // The pattern runs to its end.
    void StopAttack() override {}
    void StopAttack(float delay) override { (void)delay; }

private:
    engine::Routine Firing();
};
