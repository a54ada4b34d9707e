#pragma once
// One heavy shot per trigger, then a cool-down of shootRate. It cannot be
// stopped or retargeted once set up.
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"

class HeavyLauncherController : public CombatRangedGameObject {
public:
    void Attack() override;
    // The pattern runs to its end.
    void StopAttack() override {}
    void StopAttack(float delay) override { (void)delay; }
    // Its targets are fixed by its author.
    void SetTargetLayerMask(engine::LayerMask mask) override { (void)mask; }
    void SetTargetTags(const std::vector<std::string>& tags) override { (void)tags; }

private:
    engine::Routine Firing();
};
