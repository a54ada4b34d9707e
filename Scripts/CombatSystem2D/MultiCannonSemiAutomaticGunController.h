#pragma once
// A burst of fans per trigger: shootsPerDeltaSecond fans shootRate apart, then a
// cool-down of activationDelay.
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"

class MultiCannonSemiAutomaticGunController : public CombatRangedGameObject {
public:
    float activationDelay = 0;
    int shootsPerDeltaSecond = 1;
    int cannonsNumber = 2;
    float deltaAngle = 12;
    float initialAngle = -60;

    void Attack() override;
    // The pattern runs to its end.
    void StopAttack() override {}
    void StopAttack(float delay) override { (void)delay; }
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Firing();
};
