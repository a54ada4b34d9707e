#pragma once
// A plain projectile: a hit stops it where it is, and it goes when it leaves the view.
#include "Scripts/CombatSystem2D/ProjectileGameObject.h"

class TargetChaser : public ProjectileGameObject {
protected:
    void OnTargetHit() override {}
};
