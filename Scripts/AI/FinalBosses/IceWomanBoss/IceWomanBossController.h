#pragma once
// The ice woman: floats after the hero, wraps herself in a storm, sends a storm
// ball at the hero and vanishes to a random point of her hall or next to the
// hero, each picked at random when the last has finished.
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"
#include "Scripts/AI/States/Attacks/EnemyMeleeAttackState.h"
#include "Scripts/AI/States/Attacks/EnemyOneShootState.h"
#include "Scripts/AI/States/Attacks/EnemyTeleportState.h"
#include "Scripts/AI/States/Flying/ChasePlayerFlyingState.h"
#include "Scripts/AI/States/Walking/EnemyIdleState.h"

namespace AI::FinalBosses::IceWomanBoss {
class IceWomanBossController : public FinalBossBehaviour {
public:
    void OnFinalBossAwake() override { ExecuteDefaultState(); }
    void OnFinalBossUpdate() override { TryExecuteRandomState(); }
};

class IceWomanBossIdleState : public AI::States::EnemyIdleState {};
class IceWomanBossChasePlayerState : public AI::States::ChasePlayerFlyingState {};
class IceWomanBossStormAttackState : public AI::States::EnemyMeleeAttackState {};
// The storm ball is aimed at the hero: configure it to look at the player.
class IceWomanBossShootStormAttackState : public AI::States::EnemyOneShootState {};
// Configured with way points over the hall.
class IceWomanBossRandomTeleportState : public AI::States::EnemyTeleportState {};
// Configured with teleportNextToPlayer (and the hall's way points to keep her inside it).
class IceWomanBossTeleportNextToPlayerState : public AI::States::EnemyTeleportState {};
}  // namespace AI::FinalBosses::IceWomanBoss
