#pragma once
// The fire rhino: charges along the ground, breathes fire and calls its pack,
// each state at random once the last has finished.
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"
#include "Scripts/AI/States/Attacks/EnemyOneShootState.h"
#include "Scripts/AI/States/Attacks/EnemyPushOnGroundState.h"
#include "Scripts/AI/States/Attacks/EnemySummonEnemiesState.h"
#include "Scripts/AI/States/Walking/EnemyChasePlayerOnGroundState.h"
#include "Scripts/AI/States/Walking/EnemyIdleState.h"

namespace AI::FinalBosses::RinoBoss {
class RinoBossController : public FinalBossBehaviour {
public:
    void OnFinalBossAwake() override { ExecuteDefaultState(); }
    void OnFinalBossUpdate() override { TryExecuteRandomState(); }
};

class RinoBossIdleState : public AI::States::EnemyIdleState {};
class RinoBossChasePlayerState : public AI::States::EnemyChasePlayerOnGroundState {};
class RinoBossPushAttackState : public AI::States::EnemyPushOnGroundState {};
class RinoBossFireAttackState : public AI::States::EnemyOneShootState {};
class RinoBossSummonEnemiesState : public AI::States::EnemySummonEnemiesState {};
}  // namespace AI::FinalBosses::RinoBoss
