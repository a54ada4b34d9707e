#pragma once
// Runs at the hero along the ground, stopping short by an offset, refusing to run
// over an edge or into a wall: the front probes when the hero is ahead, the back
// probes when it is behind.
#include "Engine/Core/Math.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class LayerChecker;

namespace AI::States {
class EnemyChasePlayerOnGroundState : public EnemyState {
public:
    engine::Handle<LayerChecker> fallChecker;
    engine::Handle<LayerChecker> blockChecker;
    engine::Handle<LayerChecker> fallCheckerBack;
    engine::Handle<LayerChecker> blockCheckerBack;
    float speed = 5;
    engine::Vec2 chaseOfFset{2, 0};
    engine::Vec2 chaseOfFsetMax{0, 0};
    float minDistance = 0.3f;
    bool canWalkInReverse = false;  // kept with the level data
    engine::Handle<LayerChecker> enemyVision;
    bool goBack = false;
    float distance = 0;
    engine::Vec2 direction{};
    engine::Vec3 currentOffset{};
    engine::Vec2 _chaseOfFset{};
    bool isUsingRigidbody = false;

    void OnEnterState() override;
    void OnUpdateState() override;
    bool StateCanBeExecuted() override;
    void OnExitState() override;
    void CalculateDirection();
    void Fields(engine::FieldVisitor& f) override;
};
}  // namespace AI::States

namespace CombatSystem2D {
class ChasePlayerOnGroundState : public AI::States::EnemyChasePlayerOnGroundState {};
class FinalBossChasePlayerOnGroundState : public AI::States::EnemyChasePlayerOnGroundState {};
}  // namespace CombatSystem2D
