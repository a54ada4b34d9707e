#pragma once
// Projectiles made at each of the points in turn, each told to attack after
// projectileAttackDelay; the state finishes stateDelayFinish after the last.
#include "Engine/Core/Handle.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class WayPointsManager;

namespace AI::States {

class EnemySummonProjectilesState : public EnemyState {
public:
    engine::Handle<WayPointsManager> pointsManager;
    engine::TemplateRef projectilePrefab;  // carries a ProjectileGameObject
    float delayBetweenProjectiles = 1;
    float stateDelayFinish = 4;
    float projectileAttackDelay = 2;

    void OnEnterState() override { StartRoutine(Summon()); }
    void OnExitState() override {}
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Summon();
};

}  // namespace AI::States
