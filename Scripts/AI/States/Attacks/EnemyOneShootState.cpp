/*
 * Runs a timed attack as one coroutine: entering the state turns the optional warning object on,
 * waits feedbackDuration, turns it off and then calls Attack once on the weapon. The vision probe
 * counts only in StateCanBeExecuted; the routine does not read it again, so a hero who leaves
 * during the warning is still attacked. The named subclasses add no behaviour, only separately
 * registered types.
 */
#include "Scripts/AI/States/Attacks/EnemyOneShootState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/States/Attacks/AttackStateSupport.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyOneShootState, "AI.States.EnemyOneShootState")
ENGINE_REGISTER_COMPONENT(EnemyOneShootAttackStateOne, "EnemyOneShootAttackStateOne")
ENGINE_REGISTER_COMPONENT(EnemyOneShootAttackStateTwo, "EnemyOneShootAttackStateTwo")
ENGINE_REGISTER_COMPONENT(EnemyOneShootAttackStateOneThree, "EnemyOneShootAttackStateOneThree")
ENGINE_REGISTER_COMPONENT(FinalBossOneShootAttackStateOne, "FinalBossOneShootAttackStateOne")
ENGINE_REGISTER_COMPONENT(FinalBossOneShootAttackStateTwo, "FinalBossOneShootAttackStateTwo")
ENGINE_REGISTER_COMPONENT(FinalBossOneShootAttackStateOneThree, "FinalBossOneShootAttackStateOneThree")

namespace AI::States {

bool EnemyOneShootState::StateCanBeExecuted() { return VisionAllows(enemyVision); }

void EnemyOneShootState::OnEnterState() {
    OnEnteredState();
    // The look set here lasts through the warning; Shoot ends it just before the weapon attacks.
    if (canLookAtPlayer) LookAtHero(*this);
    StartRoutine(Shoot());
}

engine::Routine EnemyOneShootState::Shoot() {
    if (engine::Object* warning = feedbackObject.get()) warning->SetActive(true);
    co_await engine::Wait(feedbackDuration);
    if (canLookAtPlayer) StopLooking(*this);
    // Hidden before the current-state test, so the warning also goes away when the state was cut
    // short.
    if (engine::Object* warning = feedbackObject.get()) warning->SetActive(false);
    // A state ended during its warning (a hit, a sleep) does not fire afterwards.
    if (!IsCurrentState()) co_return;
    if (CombatGameObject* weapon = combatGameObject.get()) weapon->Attack();
}

void EnemyOneShootState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("feedbackObject", feedbackObject);
    f("feedbackDuration", feedbackDuration);
    f("canLookAtPlayer", canLookAtPlayer);
    f("enemyVision", enemyVision);
    f("combatGameObject", combatGameObject);
}

}  // namespace AI::States
