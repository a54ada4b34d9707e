#pragma once
// Attack states that only play their clip for their configured time: a stomp,
// raising a shield, a throw. The hit reaction's other names are here too.
#include "Scripts/AI/Commons/Enemies/EnemyState.h"
#include "Scripts/AI/States/EnemyHurtState.h"

namespace AI::States {
class EnemyStompAttackState : public EnemyState {
public:
    void OnEnterState() override {}
    void OnExitState() override {}
};
class EnemyActivateShieldState : public EnemyState {
public:
    void OnEnterState() override {}
    void OnExitState() override {}
};
class EnemyThrowObjectsState : public EnemyState {
public:
    void OnEnterState() override {}
    void OnExitState() override {}
};
}  // namespace AI::States

class EnemyHurtStateOne : public AI::States::EnemyHurtState {};
class FinalBossHurtStateOne : public AI::States::EnemyHurtState {};
