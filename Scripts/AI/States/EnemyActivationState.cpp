/*
 * Polls a probe on each update and, at the first touch, starts a routine that plays the wake-up
 * clip, waits and finishes the state.
 */
#include "Scripts/AI/States/EnemyActivationState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyActivationState, "AI.States.EnemyActivationState")

namespace AI::States {

void EnemyActivationState::OnUpdateState() {
    if (awakening || !Touches(enemyActivationVision)) return;
    // Set before the routine starts, so updates during the wait neither read the probe again nor
    // start a second routine.
    awakening = true;
    StartRoutine(_Awake());
}

engine::Routine EnemyActivationState::_Awake() {
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->PlayAnimation(awakeAnimation);
    // The set time decides when the state ends, not the length of the clip.
    co_await engine::Wait(awakeDuration);
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->StateFinished();
}

void EnemyActivationState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("awakeAnimation", awakeAnimation);
    f("enemyActivationVision", enemyActivationVision);
    f("awakeDuration", awakeDuration);
    f("awakening", awakening);
}

}  // namespace AI::States
