#pragma once
// The ghost warrior: dashes through the hero, drops a bomb, sends a slash wave
// and fades out to reappear elsewhere, each picked at random when the last has
// finished.
#include "Engine/Core/Component.h"
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"
#include "Scripts/AI/States/Attacks/EnemyDashAttackState.h"
#include "Scripts/AI/States/Attacks/EnemyOneShootState.h"
#include "Scripts/AI/States/Attacks/EnemyTeleportState.h"
#include "Scripts/AI/States/Walking/EnemyIdleState.h"

namespace AI::FinalBosses::GhostWarriorBoss {
class GhostWarriorBossController : public FinalBossBehaviour {
public:
    void OnFinalBossAwake() override { ExecuteDefaultState(); }
    void OnFinalBossUpdate() override { TryExecuteRandomState(); }
};

class GhostWarriorBossIdleState : public AI::States::EnemyIdleState {};
class GhostWarriorBossDashAttackState : public AI::States::EnemyDashAttackState {};
class GhostWarriorBossBombAttackState : public AI::States::EnemyOneShootState {};
class GhostWarriorBossSlashAttackState : public AI::States::EnemyOneShootState {};
class GhostWarriorBossTeleportState : public AI::States::EnemyTeleportState {};

// A plain component a boss object may carry: no state, no behaviour.
class GhostWarriorBossThrowSpikesState : public engine::Component {};
}  // namespace AI::FinalBosses::GhostWarriorBoss

// Plain components a boss object may carry: no states, no behaviour.
class GhostWarriorBossShootAttackState : public engine::Component {};
class EnemySummonAttackState : public engine::Component {};
