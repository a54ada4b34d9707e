#pragma once
// A fan per trigger: one shot per barrel, barrel k at initialAngle + k *
// deltaAngle (mirrored with the holder), all in one frame; then a cool-down of shootRate.
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"

class MultiCannonGunController : public CombatRangedGameObject {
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
