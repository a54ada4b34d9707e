/*
 * Drives a charge in two phases: Warn plays the first clip and waits, then sets starrtPush, and
 * from then on OnUpdateState writes the body's velocity. That flag is the only link between
 * routine and update, so the charge speed is not applied during the warning. The direction is
 * taken once on entry and not aimed again.
 */
#include "Scripts/AI/States/Attacks/EnemyPushOnGroundState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/States/Attacks/AttackStateSupport.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyPushOnGroundState, "AI.States.EnemyPushOnGroundState")

namespace AI::States {

void EnemyPushOnGroundState::OnEnterState() {
    StartRoutine(Warn());
    starrtPush = false;
    // Only x of this unit vector is used later, so height costs speed: a hero 3 right and 4 up
    // gives x = 0.6 and a charge at 0.6 * pushForce. Without a hero the earlier direction stays.
    if (const engine::Object* h = hero()) direction = (Position2D(*h) - Position2D(gameObject())).Normalized();
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->rotation.y = direction.x > 0 ? 0.0f : 180.0f;
}

engine::Routine EnemyPushOnGroundState::Warn() {
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->PlayAnimation(feedbackAnimation);
    co_await engine::Wait(feedBackDuration);
    if (!IsCurrentState()) co_return;  // ended during the warning: no charge afterwards
    starrtPush = true;
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->PlayAnimation(pushAnimation);
    if (engine::Object* damage = damageDeliver.get()) damage->SetActive(true);
}

void EnemyPushOnGroundState::OnUpdateState() {
    if (!starrtPush) return;
    if (Touches(blockChecker) || Touches(blockCheckerBack)) FinishIfCurrent(*this);
    // Written on each update of the push, the finishing one included, with the vertical speed held
    // at zero.
    if (engine::Rigidbody2D* rb = _rigidbody2D.get()) rb->SetVelocity({direction.x * pushForce, 0});
}

void EnemyPushOnGroundState::OnExitState() {
    starrtPush = false;
    if (engine::Object* damage = damageDeliver.get()) damage->SetActive(false);
}

void EnemyPushOnGroundState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("feedbackAnimation", feedbackAnimation);
    f("pushAnimation", pushAnimation);
    f("feedBackDuration", feedBackDuration);
    f("pushForce", pushForce);
    f("blockChecker", blockChecker);
    f("blockCheckerBack", blockCheckerBack);
    f("damageDeliver", damageDeliver);
    f("starrtPush", starrtPush);
}

}  // namespace AI::States
