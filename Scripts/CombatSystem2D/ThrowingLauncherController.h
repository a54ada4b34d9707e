#pragma once
// A launcher for the older thrown projectiles (axes, potions, fire balls): one
// throw per trigger along its aim (mirrored with the holder), at shootForce
// units a second plus the holder's motion, then a cool-down of shootRate. The
// thrown copy acts on this launcher's targetLayerMask.
#include "Engine/Core/Routine.h"
#include "Scripts/CombatSystem2D/CombatRangedGameObject.h"

class ThrowingLauncherController : public CombatRangedGameObject {
public:
    void Attack() override;
    // The throw runs to its end.
    void StopAttack() override {}
    void StopAttack(float delay) override { (void)delay; }

    // One throw now; the copy, or null when there is nothing to throw.
    engine::Object* Throw();
    int throws() const { return throws_; }

private:
    engine::Routine Firing();
    int throws_ = 0;
};
