#pragma once
// A burst per trigger: shootsPerDeltaSecond shots shootRate apart, then a
// cool-down of activationDelay.
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"

class SemiAutomaticLauncherController : public CombatRangedGameObject {
public:
    float activationDelay = 0;
    int shootsPerDeltaSecond = 1;

    void Attack() override;
    // The pattern runs to its end.
    void StopAttack() override {}
    void StopAttack(float delay) override { (void)delay; }
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Firing();
};
