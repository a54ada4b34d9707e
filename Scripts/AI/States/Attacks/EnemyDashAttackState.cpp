/*
 * OnEnterState fixes a direction, OnUpdateState moves along it until the hero is near or the room
 * is left, and FinishDash swings and ends the state. IsDoingDashingAttack and
 * IsFinishingDashingAttack mark these phases, and both are cleared on entry. Movement goes through
 * the rigid body if there was one on entry, otherwise through the transform.
 */
#include "Scripts/AI/States/Attacks/EnemyDashAttackState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/States/Attacks/AttackStateSupport.h"
#include "Scripts/CombatSystem2D/CombatMeeleGameObject.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyDashAttackState, "AI.States.EnemyDashAttackState")

namespace AI::States {

// Without a hero the distance is 0, so the dash is refused for a minDistance of 0 or more.
bool EnemyDashAttackState::StateCanBeExecuted() {
    distance = DistanceToHero(gameObject(), hero());
    return VisionAllows(enemyVision) && distance > minDistance;
}

bool EnemyDashAttackState::OutOfRoom() const {
    const engine::Vec2 at = Position2D(gameObject());
    return mustCheckBoundaries && boundaryData.OutOfBoundaries(at.x, at.y);
}

void EnemyDashAttackState::OnEnterState() {
    OnEnteredState();
    // Decided once per entry, so the update, the finish and the exit agree on how the enemy is
    // moved.
    isUsingRigidBody = static_cast<bool>(_rigidbody2D);
    IsDoingDashingAttack = IsFinishingDashingAttack = false;
    // Starting from its own position means that, with neither camera nor hero to aim at, the
    // difference is zero.
    engine::Vec2 target = Position2D(gameObject());
    const engine::Camera* camera = engine::Camera::main(world());
    if (OutOfRoom() && camera)
        target = camera->transform().position().xy();
    else if (const engine::Object* h = hero())
        target = Position2D(*h);
    // Standing on the target already gives no direction at all.
    direction = (target - Position2D(gameObject())).Normalized();
    LookAtHero(*this);
}

void EnemyDashAttackState::OnUpdateState() {
    if (IsFinishingDashingAttack) return;
    engine::Rigidbody2D* rb = isUsingRigidBody ? _rigidbody2D.get() : nullptr;
    if (!IsDoingDashingAttack) {
        IsDoingDashingAttack = true;
        // Done once per dash. FinishDash and OnExitState both undo it, so a new way out of the
        // dash must do so too.
        if (rb) rb->SetKinematic(true);
    }
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->PlayAnimation(dashAnimation);
    distance = DistanceToHero(gameObject(), hero());
    // The direction is not updated during the dash, so a hero who steps aside is not followed. A
    // direction of (0.6, 0.8) at speed 12 gives (7.2, 9.6) per second; only the Translate path
    // multiplies by the frame time itself.
    const engine::Vec2 velocity = direction.Normalized() * dashSpeed;
    if (rb)
        rb->SetVelocity(velocity);
    else
        transform().Translate(engine::Vec3{velocity.x, velocity.y, 0} * deltaTime());
    // The distance is measured afresh each frame but before this frame's move. A hero who
    // disappears counts as distance 0 and ends the dash if minDistance is above 0.
    if (distance < minDistance || OutOfRoom()) {
        // Makes the next updates return at once, so the swing starts once and the velocity is not
        // set again.
        IsFinishingDashingAttack = true;
        StartRoutine(FinishDash());
    }
}

engine::Routine EnemyDashAttackState::FinishDash() {
    if (CombatMeeleGameObject* weapon = meeleWeapon.get()) weapon->Attack(delayActivation, weaponDurationActive);
    IsFinishingDashingAttack = true;
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->PlayAnimation(attackAnimation);
    // The body is stopped before the wait, so the enemy doesn't slide on during its swing.
    if (engine::Rigidbody2D* rb = isUsingRigidBody ? _rigidbody2D.get() : nullptr) {
        rb->SetKinematic(false);
        rb->SetVelocity({});
    }
    co_await engine::Wait(attackDuration);
    FinishIfCurrent(*this);
    IsDoingDashingAttack = IsFinishingDashingAttack = false;
}

// The state can be ended in mid-dash, before FinishDash has run, so the body is restored here as
// well.
void EnemyDashAttackState::OnExitState() {
    if (engine::Rigidbody2D* rb = isUsingRigidBody ? _rigidbody2D.get() : nullptr) {
        rb->SetKinematic(false);
        rb->SetVelocity({});
    }
    StopLooking(*this);
    OnExitStateExecuted();
}

void EnemyDashAttackState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("dashAnimation", dashAnimation);
    f("attackAnimation", attackAnimation);
    f("dashSpeed", dashSpeed);
    f("minDistance", minDistance);
    f("meeleWeapon", meeleWeapon);
    f("enemyVision", enemyVision);
    f("attackDuration", attackDuration);
    f("delayActivation", delayActivation);
    f("weaponDurationActive", weaponDurationActive);
    f("mustCheckBoundaries", mustCheckBoundaries);
    f("boundaryData", boundaryData);
}

}  // namespace AI::States
