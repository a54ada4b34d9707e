#pragma once
// Fans of barrels: a single fan with a cool-down when deltaSecond is 0, else
// bursts of shootsPerDeltaSecond fans with a pause of deltaSecond, until stopped.
// Each Attack starts another routine.
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"

class MultiCannonMachinegunController : public CombatRangedGameObject {
public:
    float deltaSecond = 0;
    int shootsPerDeltaSecond = 1;
    int cannonsNumber = 2;
    float deltaAngle = 12;
    float initialAngle = -60;

    void Attack() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Firing();
};
