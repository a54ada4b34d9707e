#pragma once
// The abomination: a mass of flesh that crawls after the hero, bites, stomps,
// spits seeking shots and lobs volleys of bombs, each state at random once the
// last has finished. It lives beside the spider; its states have their own
// namespace.
#include "Scripts/AI/FinalBosses/AbominationBoss/AbominationBossShootBombState.h"
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"
#include "Scripts/AI/States/Attacks/AttackEmptyStates.h"
#include "Scripts/AI/States/Attacks/EnemyMeleeAttackState.h"
#include "Scripts/AI/States/Attacks/EnemyOneShootState.h"
#include "Scripts/AI/States/Walking/EnemyChasePlayerOnGroundState.h"
#include "Scripts/AI/States/Walking/EnemyIdleState.h"

namespace AI::FinalBosses::MecaSpiderBoss {
class AbominationBossController : public FinalBossBehaviour {
public:
    void OnFinalBossAwake() override { ExecuteDefaultState(); }
    void OnFinalBossUpdate() override { TryExecuteRandomState(); }
};
}  // namespace AI::FinalBosses::MecaSpiderBoss

namespace AI::FinalBosses::AbominationBoss {
class AbominationBossIdleState : public AI::States::EnemyIdleState {};
class AbominationBossChasePlayerState : public AI::States::EnemyChasePlayerOnGroundState {};
class AbominationBossAttackState : public AI::States::EnemyMeleeAttackState {};
class AbominationBossStompState : public AI::States::EnemyStompAttackState {};
class AbominationBossShootPlayerChaserState : public AI::States::EnemyOneShootState {};
}  // namespace AI::FinalBosses::AbominationBoss
