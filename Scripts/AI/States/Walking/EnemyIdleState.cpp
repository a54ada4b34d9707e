/*
 * Picks an idle clip once, on entry, from whether the enemy is on the ground; it does not follow
 * later changes.
 */
#include "Scripts/AI/States/Walking/EnemyIdleState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"

// The derived names are registered as well, so each can be created as a component of its own.
ENGINE_REGISTER_COMPONENT(AI::States::EnemyIdleState, "AI.States.EnemyIdleState")
ENGINE_REGISTER_COMPONENT(EnemyIdleStateOne, "EnemyIdleStateOne")
ENGINE_REGISTER_COMPONENT(EnemyIdleStateTwo, "EnemyIdleStateTwo")
ENGINE_REGISTER_COMPONENT(FinalBossIdleStateOne, "FinalBossIdleStateOne")
ENGINE_REGISTER_COMPONENT(FinalBossIdleStateTwo, "FinalBossIdleStateTwo")

namespace AI::States {

void EnemyIdleState::OnEnterState() {
    // Without this test a missing probe would read as airborne and play idleFly.
    if (!groundChecker) return;
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->PlayAnimation(Touches(groundChecker) ? idleGround : idleFly);
}

void EnemyIdleState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("idleGround", idleGround);
    f("idleFly", idleFly);
    f("groundChecker", groundChecker);
}

}  // namespace AI::States
