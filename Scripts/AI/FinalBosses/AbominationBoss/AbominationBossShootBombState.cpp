/*
 * Runs one bomb attack as a timed routine. Entering the state can turn the enemy toward the hero,
 * then calls the OnEnteredState hook and starts _Volley, which shows the warning object, fires the
 * weapon attacksNumbers times and reports the state finished. Everything after entry happens
 * inside that routine, paced by its waits.
 */
#include "Scripts/AI/FinalBosses/AbominationBoss/AbominationBossShootBombState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"

ENGINE_REGISTER_COMPONENT(AI::FinalBosses::AbominationBoss::AbominationBossShootBombState,
                          "AI.FinalBosses.AbominationBoss.AbominationBossShootBombState")

namespace AI::FinalBosses::AbominationBoss {

bool AbominationBossShootBombState::StateCanBeExecuted() { return !enemyVision || AI::States::Touches(enemyVision); }

void AbominationBossShootBombState::OnEnterState() {
    if (canLookAtPlayer && hero())
        if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->SetLookAtPlayer();
    OnEnteredState();
    StartRoutine(_Volley());
}

// The last shot is followed by delayBetweenShoots as well, so with the default values the state
// lasts 0.2 + 3 x 1 + 0.4 = 3.6 s. Handles are resolved again after each wait because their
// objects may have gone meanwhile.
engine::Routine AbominationBossShootBombState::_Volley() {
    if (engine::Object* o = feedbackObject.get()) o->SetActive(true);
    co_await engine::Wait(feedbackDuration);
    if (engine::Object* o = feedbackObject.get()) o->SetActive(false);
    for (int i = 0; i < attacksNumbers; ++i) {
        if (CombatGameObject* weapon = combatGameObject.get()) weapon->Attack();
        co_await engine::Wait(delayBetweenShoots);
    }
    co_await engine::Wait(delayFinishState);
    // If another state took over during the waits, calling StateFinished here would end that one
    // instead.
    if (!isCurrentState) co_return;
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->StateFinished();
}

void AbominationBossShootBombState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("feedbackObject", feedbackObject);
    f("feedbackDuration", feedbackDuration);
    f("attacksNumbers", attacksNumbers);
    f("delayBetweenShoots", delayBetweenShoots);
    f("canLookAtPlayer", canLookAtPlayer);
    f("delayFinishState", delayFinishState);
    f("enemyVision", enemyVision);
    f("combatGameObject", combatGameObject);
}

}  // namespace AI::FinalBosses::AbominationBoss
