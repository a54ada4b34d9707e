#pragma once
// The martial master: walks up and strikes, dashes, guards, throws his hat,
// calls his pupils, steps through the air and lets the arena's spikes fly,
// each picked at random when the last has finished.
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"
#include "Scripts/AI/States/Attacks/AttackEmptyStates.h"
#include "Scripts/AI/States/Attacks/EnemyDashAttackState.h"
#include "Scripts/AI/States/Attacks/EnemyMeleeAttackState.h"
#include "Scripts/AI/States/Attacks/EnemyOneShootState.h"
#include "Scripts/AI/States/Attacks/EnemySummonEnemiesState.h"
#include "Scripts/AI/States/Attacks/EnemyTeleportState.h"
#include "Scripts/AI/States/Walking/EnemyChasePlayerOnGroundState.h"
#include "Scripts/AI/States/Walking/EnemyIdleState.h"

namespace AI::FinalBosses::MartialBoss {
class MartialBossController : public FinalBossBehaviour {
public:
    void OnFinalBossAwake() override { ExecuteDefaultState(); }
    void OnFinalBossUpdate() override { TryExecuteRandomState(); }
};

class MartialBossIdleState : public AI::States::EnemyIdleState {};
class MartialBossChasePlayerState : public AI::States::EnemyChasePlayerOnGroundState {};
class MartialBossMeleeAttackState : public AI::States::EnemyMeleeAttackState {};
class MartialBossDashAttackState : public AI::States::EnemyDashAttackState {};
class MartialBossDeffenseState : public AI::States::EnemyActivateShieldState {};
// The hat flies at the hero: configure it to look at the player.
class MartialBossLaunchHatState : public AI::States::EnemyOneShootState {};
class MartialBossSummonEnemiesState : public AI::States::EnemySummonEnemiesState {};
class MartialBossTeleportState : public AI::States::EnemyTeleportState {};
class MartialBossThrowSpikesState : public AI::States::EnemyThrowObjectsState {};
}  // namespace AI::FinalBosses::MartialBoss
