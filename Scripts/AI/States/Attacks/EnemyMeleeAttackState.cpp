/*
 * Checks the vision, then starts the weapon's attack on entry with the configured delay and active
 * time. There is no routine and no call to finish the state here, so its length doesn't depend on
 * the weapon's timings.
 */
#include "Scripts/AI/States/Attacks/EnemyMeleeAttackState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/States/Attacks/AttackStateSupport.h"
#include "Scripts/CombatSystem2D/CombatMeeleGameObject.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyMeleeAttackState, "AI.States.EnemyMeleeAttackState")
ENGINE_REGISTER_COMPONENT(EnemyMeleeAttackStateOne, "EnemyMeleeAttackStateOne")
ENGINE_REGISTER_COMPONENT(EnemyMeleeAttackStateTwo, "EnemyMeleeAttackStateTwo")
ENGINE_REGISTER_COMPONENT(FinalBossMeleeAttackStateOne, "FinalBossMeleeAttackStateOne")
ENGINE_REGISTER_COMPONENT(FinalBossMeleeAttackStateTwo, "FinalBossMeleeAttackStateTwo")
ENGINE_REGISTER_COMPONENT(FinalBossMeleeAttackStateThree, "FinalBossMeleeAttackStateThree")

namespace AI::States {

// Asking has a side effect: the enemy is told to look at the hero before the vision is tested, and
// a refusal doesn't take that back.
bool EnemyMeleeAttackState::StateCanBeExecuted() {
    LookAtHero(*this);
    return VisionAllows(enemyVision);
}

void EnemyMeleeAttackState::OnEnterState() {
    OnEnteredState();
    LookAtHero(*this);
    if (CombatMeeleGameObject* weapon = meeleWeapon.get()) weapon->Attack(delayActivation, weaponDurationActive);
    // The look target is dropped in the same call that starts the swing, so the enemy doesn't go
    // on tracking the hero during it.
    StopLooking(*this);
}

void EnemyMeleeAttackState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("enemyVision", enemyVision);
    f("meeleWeapon", meeleWeapon);
    f("delayActivation", delayActivation);
    f("weaponDurationActive", weaponDurationActive);
}

}  // namespace AI::States
