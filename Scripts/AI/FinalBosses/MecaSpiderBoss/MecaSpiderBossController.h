#pragma once
// The mechanical spider: drops into the arena, then walks, pushes and shoots at random.
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"
#include "Scripts/AI/States/Attacks/EnemyOneShootState.h"
#include "Scripts/AI/States/Attacks/EnemyPushOnGroundState.h"
#include "Scripts/AI/States/Walking/EnemyIdleState.h"

namespace AI::FinalBosses::MecaSpiderBoss {
class MecaSpiderBossController : public FinalBossBehaviour {
public:
    void OnFinalBossAwake() override { ExecuteDefaultState(); }
    void OnFinalBossUpdate() override { TryExecuteRandomState(); }
};

class MecaSpiderBossIdleState : public AI::States::EnemyIdleState {};
class MecaSpiderBossPushState : public AI::States::EnemyPushOnGroundState {};
// Aims at the hero: configure it to look at the player.
class MecaSpiderBossAttackState : public AI::States::EnemyOneShootState {};
}  // namespace AI::FinalBosses::MecaSpiderBoss
