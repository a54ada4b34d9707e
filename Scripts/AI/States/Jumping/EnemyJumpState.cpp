/*
 * Performs a single physics jump and reports the state finished on landing. Entry makes sure there
 * is a body and starts _Jump(), which pushes once and raises isJumping after a wait; only then do
 * updates look at the ground probe. A body added for the jump is removed on landing or on exit.
 */
#include "Scripts/AI/States/Jumping/EnemyJumpState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyJumpState, "AI.States.EnemyJumpState")

namespace AI::States {

void EnemyJumpState::OnEnterState() {
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->targetToLook.Reset();
    // Noted before a body is added; asked afterwards, the added one would pass for the enemy's own
    // and stay behind.
    hadRigidBody2D = GetComponent<engine::Rigidbody2D>() != nullptr;
    if (!hadRigidBody2D) gameObject().AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
    StartRoutine(_Jump());
}

engine::Routine EnemyJumpState::_Jump() {
    isJumping = false;
    co_await engine::Wait(0.1f);
    // Looked up again because the body may have gone during the wait.
    engine::Rigidbody2D* rb = GetComponent<engine::Rigidbody2D>();
    if (!rb) {
        rb = gameObject().AddComponent<engine::Rigidbody2D>();
        rb->SetFreezeRotation(true);
    }
    rb->AddForce({FacingSign() * jumpForce.x, jumpForce.y}, engine::ForceMode2D::Impulse);
    // Gives the enemy time to leave the ground, so that the contact it started with is not taken
    // for the landing.
    co_await engine::Wait(0.6f);
    isJumping = true;
}

void EnemyJumpState::OnUpdateState() {
    if (!isJumping || !Touches(groundChecker)) return;
    RemoveAddedBody();
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->StateFinished();
}

void EnemyJumpState::OnExitState() {
    isJumping = false;
    RemoveAddedBody();
}

void EnemyJumpState::RemoveAddedBody() {
    if (hadRigidBody2D) return;
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) world().Destroy(rb);
}

void EnemyJumpState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("jumpForce", jumpForce);
    f("jumpForceDuration", jumpForceDuration);
    f("isJumping", isJumping);
    f("groundChecker", groundChecker);
    f("hadRigidBody2D", hadRigidBody2D);
}

}  // namespace AI::States
