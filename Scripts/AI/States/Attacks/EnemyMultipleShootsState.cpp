/*
 * Entry starts the Burst routine, which shows the warning, fires and stops the weapon, with a wait
 * between the steps. Burst doesn't finish the state itself; it only checks that the state still
 * runs before it fires.
 */
#include "Scripts/AI/States/Attacks/EnemyMultipleShootsState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/States/Attacks/AttackStateSupport.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyMultipleShootsState, "AI.States.EnemyMultipleShootsState")

namespace AI::States {

bool EnemyMultipleShootsState::StateCanBeExecuted() { return VisionAllows(enemyVision); }

void EnemyMultipleShootsState::OnEnterState() {
    OnEnteredState();
    if (canLookAtPlayer) LookAtHero(*this);
    StartRoutine(Burst());
}

engine::Routine EnemyMultipleShootsState::Burst() {
    if (engine::Object* warning = feedbackObject.get()) warning->SetActive(true);
    co_await engine::Wait(feedbackDuration);
    // Tracking ends as the warning does, so the enemy no longer turns after the hero while it
    // fires.
    if (canLookAtPlayer) StopLooking(*this);
    // Hidden before the check below, so a state that ended during the warning doesn't leave it
    // showing.
    if (engine::Object* warning = feedbackObject.get()) warning->SetActive(false);
    if (!IsCurrentState()) co_return;  // ended during the warning: no burst after the exit's stop
    if (CombatGameObject* weapon = combatGameObject.get()) weapon->Attack();
    // With the default times the weapon is stopped 2.2 seconds after entry: 0.2 of warning and 2
    // of fire.
    co_await engine::Wait(attackDuration);
    if (CombatGameObject* weapon = combatGameObject.get()) weapon->StopAttack();
}

// After a full burst the weapon gets StopAttack a second time here, so that call must stay
// harmless when repeated.
void EnemyMultipleShootsState::OnExitState() {
    if (CombatGameObject* weapon = combatGameObject.get()) weapon->StopAttack();
}

void EnemyMultipleShootsState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("feedbackObject", feedbackObject);
    f("feedbackDuration", feedbackDuration);
    f("attackDuration", attackDuration);
    f("canLookAtPlayer", canLookAtPlayer);
    f("enemyVision", enemyVision);
    f("combatGameObject", combatGameObject);
}

}  // namespace AI::States
