#pragma once
// Continuous fire until stopped: one shot every shootRate, or bursts of
// shootsPerDeltaSecond shots with a pause of deltaSecond between bursts. Each
// Attack starts another firing routine; StopAttack ends them all.
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"

class AutomaticLauncherController : public CombatRangedGameObject {
public:
    float deltaSecond = 0;
    int shootsPerDeltaSecond = 1;

    void Attack() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Firing();
};
