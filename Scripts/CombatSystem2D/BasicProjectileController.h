#pragma once
// The plain shot: gone on its first hit, or as soon as it stalls in flight
// (with a little shake and its impact effect, when it has one).
#include "Scripts/CombatSystem2D/ProjectileGameObject.h"

class BasicProjectileController : public ProjectileGameObject {
public:
    void Update() override;

protected:
    void OnTargetHit() override {}
    void OnEndTargetHit() override;
};
