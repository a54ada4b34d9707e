/*
 * OnUpdateState watches the activation probe and starts Explode once; from then on the routine
 * runs the countdown, the blast and the removal by itself. The awakening flag links the two and is
 * not lowered here.
 */
#include "Scripts/AI/States/Attacks/EnemyAutoExplosionState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/States/Attacks/AttackStateSupport.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyAutoExplosionState, "AI.States.EnemyAutoExplosionState")

namespace AI::States {

void EnemyAutoExplosionState::OnUpdateState() {
    if (awakening || !Touches(enemyActivationVision)) return;
    // Raised before the routine starts, so further updates with the hero still in the probe don't
    // start a second countdown.
    awakening = true;
    StartRoutine(Explode());
}

engine::Routine EnemyAutoExplosionState::Explode() {
    EnemyBehaviour* enemy = enemyBehaviour();
    if (enemy) enemy->PlayAnimation(awakeAnimation);
    if (DamageFeedbackEffect* blink = enemy ? enemy->GetDamageFeedbackEffect() : nullptr)
        blink->PlayBlinkDamageEffect();
    co_await engine::Wait(destroyDuration);
    // The pointer from before the wait may be stale by now, so it is not reused.
    enemy = enemyBehaviour();  // looked up afresh after the wait
    if (DamageFeedbackEffect* blink = enemy ? enemy->GetDamageFeedbackEffect() : nullptr)
        blink->StopBlinkDamageEffect();
    // Without an EnemyBehaviour the blast falls back to the object's own position.
    const engine::Vec2 centre = enemy ? enemy->GetMassCenter() : Position2D(gameObject());
    if (explosionPrefab) engine::Instantiate(*this, explosionPrefab, {centre.x, centre.y, 0});
    // Comes last because the steps above still read this object's position and components.
    world().Destroy(&gameObject());
}

void EnemyAutoExplosionState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("explosionPrefab", explosionPrefab);
    f("awakeAnimation", awakeAnimation);
    f("enemyActivationVision", enemyActivationVision);
    f("destroyDuration", destroyDuration);
    f("awakening", awakening);
}

}  // namespace AI::States
