#pragma once
// The state every hit forces: its clip and exit time make the hit reaction.
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

namespace AI::States {
class EnemyHurtState : public EnemyState {
public:
    void OnEnterState() override {}
    void OnExitState() override {}
};
}  // namespace AI::States
