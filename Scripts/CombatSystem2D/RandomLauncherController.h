#pragma once
// A sweep per trigger: cannonsNumber - 1 shots, the first at initialAngle +
// deltaAngle and each next one deltaAngle further, a tenth of shootRate apart;
// then a cool-down of shootRate.
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"

class RandomLauncherController : public CombatRangedGameObject {
public:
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
