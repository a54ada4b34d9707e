/*
 * Warns, then strikes once. OnEnterState runs the hook, turns toward the hero if allowed and
 * starts _Summon, which waits out the warning and fires the weapon if the state is still current.
 * The routine never reports the state finished; that is left to the base state's exit time.
 */
#include "Scripts/AI/FinalBosses/HeavyArmorBoss/HeavyArmorBossSummonThundersState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/States/Attacks/AttackStateSupport.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"

ENGINE_REGISTER_COMPONENT(AI::FinalBosses::HeavyArmorBossSummonThunders::HeavyArmorBossSummonThundersState,
                          "AI.FinalBosses.HeavyArmorBossSummonThunders.HeavyArmorBossSummonThundersState")

namespace AI::FinalBosses::HeavyArmorBossSummonThunders {

bool HeavyArmorBossSummonThundersState::StateCanBeExecuted() { return AI::States::VisionAllows(enemyVision); }

void HeavyArmorBossSummonThundersState::OnEnterState() {
    OnEnteredState();
    if (canLookAtPlayer) AI::States::LookAtHero(*this);
    StartRoutine(_Summon());
}

engine::Routine HeavyArmorBossSummonThundersState::_Summon() {
    if (engine::Object* warning = feedbackObject.get()) warning->SetActive(true);
    co_await engine::Wait(feedbackDuration);
    // Looking and the warning are both undone before the current-state check, so a state cut short
    // does not leave either switched on.
    if (canLookAtPlayer) AI::States::StopLooking(*this);
    if (engine::Object* warning = feedbackObject.get()) warning->SetActive(false);
    // Ended during the warning (a hit, the boss's death): no strike afterwards.
    if (!IsCurrentState()) co_return;
    // Counted before the weapon is looked up, so the number also rises when there is no weapon to
    // fire.
    ++summons_;
    if (CombatGameObject* weapon = combatGameObject.get()) weapon->Attack();
}

void HeavyArmorBossSummonThundersState::Fields(engine::FieldVisitor& f) {
    AI::States::EnemyStompAttackState::Fields(f);
    f("feedbackObject", feedbackObject);
    f("feedbackDuration", feedbackDuration);
    f("canLookAtPlayer", canLookAtPlayer);
    f("enemyVision", enemyVision);
    f("combatGameObject", combatGameObject);
}

}  // namespace AI::FinalBosses::HeavyArmorBossSummonThunders
