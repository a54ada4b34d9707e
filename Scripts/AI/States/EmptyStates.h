#pragma once
// States that do nothing beyond the frame (clip, delays, exit time): timed pauses
// and animation changes.
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

namespace AI::States {
class EnemyChangeAnimationState : public EnemyState {
public:
    void OnEnterState() override {}
    void OnExitState() override {}
};
class EnemyFlyGoOutState : public EnemyState {
public:
    void OnEnterState() override {}
    void OnExitState() override {}
};
}  // namespace AI::States

namespace AIEnemies::States {
class EnemyIdleState : public EnemyState {
public:
    void OnEnterState() override {}
    void OnExitState() override {}
};
class EnemyAttackState : public EnemyState {
public:
    void OnEnterState() override {}
    void OnExitState() override {}
};
}  // namespace AIEnemies::States
