#pragma once
// Up or down a wall towards the hero's height, while the wall probe touches and
// nothing blocks the way.
#include "Engine/Core/Math.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class LayerChecker;

namespace AI::States {
class EnemyClimbState : public EnemyState {
public:
    engine::Handle<LayerChecker> upBlockChecker;
    engine::Handle<LayerChecker> downBlockChecker;
    engine::Handle<LayerChecker> wallChecker;
    float speed = 10;
    float offsetY = 2;
    float minDistance = 0.3f;
    bool canWalkInReverse = false;  // kept with the level data
    bool canLookAtPlayer = false;
    engine::Handle<LayerChecker> enemyVision;
    float distance = 0;
    engine::Vec2 direction{};
    float currentOffsetY = 0;
    bool isUsingRigidbody = false;

    void OnEnterState() override;
    void OnUpdateState() override;
    bool StateCanBeExecuted() override;
    void OnExitState() override;
    void CalculateDirection();
    void Fields(engine::FieldVisitor& f) override;
};
}  // namespace AI::States
