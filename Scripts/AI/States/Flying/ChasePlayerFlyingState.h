#pragma once
// Flies straight at a point beside the hero until within maxDistance of it. As an
// extern-only state with a vision probe it cuts in the moment the hero is seen.
#include "Engine/Core/Math.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class LayerChecker;

namespace AI::States {
class ChasePlayerFlyingState : public EnemyState {
public:
    float speed = 10;
    engine::Vec2 offset{};
    engine::Vec2 offsetMax{};
    float maxDistance = 0.3f;
    float distance = 0;
    bool canLookAtTarget = false;
    engine::Handle<LayerChecker> enemyVision;
    engine::Vec2 direction{};
    engine::Vec2 lastDirection{};
    engine::Vec2 _offset{};
    engine::Vec2 currentOffset{};

    void OnEnterState() override;
    bool ExecuteStateByTrigger() override;
    void OnUpdateState() override;
    bool StateCanBeExecuted() override;
    void OnExitState() override {}
    void CalculateDirection();
    void Fields(engine::FieldVisitor& f) override;
};
}  // namespace AI::States

namespace CombatSystem2D {
class EnemyChasePlayerFlyingState : public AI::States::ChasePlayerFlyingState {};
class FinalBossChasePlayerFlyingState : public AI::States::ChasePlayerFlyingState {};
}  // namespace CombatSystem2D
