#pragma once
// The straight self-moving projectile.
#include "Scripts/CombatSystem2D/Projectiles/ProjectileBehaviour.h"

namespace Projectiles {

class ProjectileController : public ProjectileBehaviour {
protected:
    void OnAwakeProjectile() override {}
};

}  // namespace Projectiles
