#pragma once
// The heavy armour: a knight in plate who walks the hero down, swings, lunges,
// fires from its gauntlet and calls thunder, each state at random once the
// last has finished.
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"
#include "Scripts/AI/States/Attacks/AttackEmptyStates.h"
#include "Scripts/AI/States/Attacks/EnemyDashAttackState.h"
#include "Scripts/AI/States/Attacks/EnemyMeleeAttackState.h"
#include "Scripts/AI/States/Attacks/EnemyOneShootState.h"
#include "Scripts/AI/States/Walking/EnemyChasePlayerOnGroundState.h"
#include "Scripts/AI/States/Walking/EnemyIdleState.h"

namespace AI::FinalBosses::HeavyArmorBoss {
class HeavyArmorBossController : public FinalBossBehaviour {
public:
    void OnFinalBossAwake() override { ExecuteDefaultState(); }
    void OnFinalBossUpdate() override { TryExecuteRandomState(); }
};

class HeavyArmorBossIdleState : public AI::States::EnemyIdleState {};
class HeavyArmorBossChasePlayerState : public AI::States::EnemyChasePlayerOnGroundState {};
class HeavyArmorBossAttack2State : public AI::States::EnemyDashAttackState {};
class HeavyArmorBossAttack3State : public AI::States::EnemyOneShootState {};
class HeavyArmorBossDashState : public AI::States::EnemyOneShootState {};
// Despite its name a stomp: its clip and exit time only.
class HeavyArmorBossSummonEnemiesState : public AI::States::EnemyStompAttackState {};
}  // namespace AI::FinalBosses::HeavyArmorBoss

namespace AI::FinalBosses::HeavyArmorBossAttack1 {
class HeavyArmorBossAttack1State : public AI::States::EnemyMeleeAttackState {};
}  // namespace AI::FinalBosses::HeavyArmorBossAttack1
