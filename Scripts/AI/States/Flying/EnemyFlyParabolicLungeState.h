#pragma once
// Swoops down at where the hero stood and back up. goUp is a memory for the
// enemy's life: later lunges do not turn at the hero's height.
#include "Engine/Core/Math.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

namespace AI::States {
class EnemyFlyParabolicLungeState : public EnemyState {
public:
    engine::Vec2 moveSpeed{};
    engine::Vec2 direction{};
    float distance = 0;
    float minDistance = 0.3f;
    float maxDistance = 12;
    engine::Vec2 targetPosition{};
    bool goUp = false;

    void OnEnterState() override;
    void OnUpdateState() override;
    void OnExitState() override {}
    void Fields(engine::FieldVisitor& f) override;
};
}  // namespace AI::States
