/*
 * Entry starts Jump, which pushes the body and later arms the landing test; OnUpdateState waits
 * for the ground and starts Land, which swings and finishes the state. isJumping means that a
 * landing may be counted, isFinishingJumping that one is being handled. SettleBody is shared by
 * the landing and the exit.
 */
#include "Scripts/AI/States/Attacks/EnemyJumpAttackState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/States/Attacks/AttackStateSupport.h"
#include "Scripts/CombatSystem2D/CombatMeeleGameObject.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyJumpAttackState, "AI.States.EnemyJumpAttackState")

namespace AI::States {

// The comparison is strict: with maxDistanceToJump at 12, a hero exactly 12 away is refused.
bool EnemyJumpAttackState::StateCanBeExecuted() {
    distance = DistanceToHero(gameObject(), hero());
    return distance < maxDistanceToJump && VisionAllows(enemyVision);
}

void EnemyJumpAttackState::OnEnterState() {
    isJumping = isFinishingJumping = false;
    OnEnteredState();
    isUsingRigidBody = static_cast<bool>(_rigidbody2D);
    LookAtHero(*this);
    if (!attackAtHighestPoint) StartRoutine(Jump());
}

engine::Routine EnemyJumpAttackState::Jump() {
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->PlayAnimation(jumpAnimation);
    // Only the sideways part follows the facing: a jumpForce of (3, 8) with a sign of -1 pushes by
    // (-3, 8).
    if (engine::Rigidbody2D* rb = _rigidbody2D.get())
        rb->AddForce(engine::Vec2{FacingSign() * jumpForce.x, jumpForce.y}, engine::ForceMode2D::Impulse);
    // At takeoff the ground probe can still touch the floor. Arming isJumping only after 0.6
    // seconds keeps that contact from counting as the landing.
    co_await engine::Wait(0.6f);
    isJumping = true;
}

void EnemyJumpAttackState::OnUpdateState() {
    if (isJumping && Touches(groundChecker) && !isFinishingJumping) {
        // One landing per jump: the swing is not repeated while the next state is chosen.
        isJumping = false;
        StartRoutine(Land());
    }
}

// The weapon and clip start first, then the body is stopped so that the swing happens on the spot.
// The state is finished after attackDuration, and only if it is still the running one.
engine::Routine EnemyJumpAttackState::Land() {
    isFinishingJumping = true;
    if (CombatMeeleGameObject* weapon = meeleWeapon.get()) weapon->Attack(delayActivation, weaponDurationActive);
    IsFinishingDashingAttack = true;
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->PlayAnimation(attackAnimation);
    SettleBody();
    co_await engine::Wait(attackDuration);
    FinishIfCurrent(*this);
    IsFinishingDashingAttack = IsDoingDashingAttack = isFinishingJumping = false;
}

// Clears the leftover velocity and sets kinematic off and gravity scale 1, whatever they were
// before. It relies on isUsingRigidBody, which is set on entry.
void EnemyJumpAttackState::SettleBody() {
    engine::Rigidbody2D* rb = isUsingRigidBody ? _rigidbody2D.get() : nullptr;
    if (!rb) return;
    rb->SetKinematic(false);
    rb->SetVelocity({});
    rb->SetGravityScale(1);
}

void EnemyJumpAttackState::OnExitState() {
    // An exit in mid-air skips Land, so the body is settled here too; after a normal landing this
    // only repeats it.
    SettleBody();
    StopLooking(*this);
    OnExitStateExecuted();
}

void EnemyJumpAttackState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("jumpAnimation", jumpAnimation);
    f("attackAnimation", attackAnimation);
    f("jumpForce", jumpForce);
    f("meeleWeapon", meeleWeapon);
    f("groundChecker", groundChecker);
    f("enemyVision", enemyVision);
    f("maxDistanceToJump", maxDistanceToJump);
    f("attackDuration", attackDuration);
    f("delayActivation", delayActivation);
    f("weaponDurationActive", weaponDurationActive);
    f("attackAtHighestPoint", attackAtHighestPoint);
}

}  // namespace AI::States
