/*
 * Makes the enemy hop repeatedly under physics. While no hop is under way, an update may turn the
 * enemy and then starts _Jump(), which applies one impulse and raises isJumping and finishJump
 * after two waits. Later updates watch the ground probe and clear the flags on landing, which lets
 * the next hop begin. OnEnterState() has to run first, as it resets the flags and looks up the
 * body that gets the push.
 */
#include "Scripts/AI/States/Jumping/EnemyJumpRightLeftState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyJumpRightLeftState, "AI.States.EnemyJumpRightLeftState")

namespace AI::States {

void EnemyJumpRightLeftState::OnEnterState() {
    finishJump = false;
    isJumping = false;
    startedJumping = false;
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->PlayAnimation(idleAnimation);
    _rigidbody2D.Reset(GetComponent<engine::Rigidbody2D>());
}

void EnemyJumpRightLeftState::Turn() {
    EnemyBehaviour* enemy = enemyBehaviour();
    if (!enemy) return;
    // The turn is written to the enemy's rotation, not to the transform, because the enemy
    // rewrites its orientation every tick.
    if (!LooksRight(gameObject())) {
        enemy->rotation.y = 0;
        ENEMY_LOG(enemy, "CHANGE DIRECTION TO 0");
    } else {
        enemy->rotation.y = 180;
        ENEMY_LOG(enemy, "CHANGE DIRECTION TO 180");
    }
}

void EnemyJumpRightLeftState::OnUpdateState() {
    if (!isJumping) {
        // The edge test asks whether fallChecker is set, since a missing probe reads as not
        // touching and would look like an edge.
        if (Touches(blockChecker) || (fallChecker && !Touches(fallChecker) && !startedJumping)) Turn();
        if (!startedJumping) StartRoutine(_Jump());
        if (!isJumping) return;
    }
    EnemyBehaviour* enemy = enemyBehaviour();
    // Ground contact alone is not enough, as the probe may still touch right after take-off. With
    // the default waits of 0.5 and 0.4 a hop can end no sooner than 0.9 seconds after the impulse.
    if (finishJump && Touches(groundChecker)) {
        if (enemy) enemy->PlayAnimation(idleAnimation);
        isJumping = false;
        startedJumping = false;
    } else if (isJumping && Touches(groundChecker)) {
        if (enemy) enemy->PlayAnimation(idleAnimation);
    }
}

engine::Routine EnemyJumpRightLeftState::_Jump() {
    startedJumping = true;
    finishJump = false;
    EnemyBehaviour* enemy = enemyBehaviour();
    if (enemy) enemy->PlayAnimation(jumpAnimation);
    float x = transform().right().x;
    engine::Object* player = hero();
    if (takePlayerDirection && player) {
        x = (Position2D(*player) - Position2D(gameObject())).Normalized().x;
        if (enemy) {
            enemy->SetRotationY(x > 0 ? 0.0f : 180.0f);
            ENEMY_LOG(enemy, x > 0 ? "CHANGE DIRECTION TO 0" : "CHANGE DIRECTION TO 180");
        }
    }
    // Only the sign of x is used, so the hero's distance and height do not weaken the push: an x
    // of 0.6 with jumpForce.x 5 still gives 5.
    if (engine::Rigidbody2D* rb = _rigidbody2D.get())
        rb->AddForce({StateSign(x) * jumpForce.x, jumpForce.y}, engine::ForceMode2D::Impulse);
    co_await engine::Wait(jumpDuration);
    isJumping = true;
    co_await engine::Wait(waitDuration);
    finishJump = true;
}

void EnemyJumpRightLeftState::OnExitState() {
    if (engine::Rigidbody2D* rb = _rigidbody2D.get()) rb->SetVelocity({0, 0});
}

void EnemyJumpRightLeftState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("idleAnimation", idleAnimation);
    f("jumpAnimation", jumpAnimation);
    f("waitDuration", waitDuration);
    f("jumpForce", jumpForce);
    f("blockChecker", blockChecker);
    f("fallChecker", fallChecker);
    f("groundChecker", groundChecker);
    f("takePlayerDirection", takePlayerDirection);
    f("isJumping", isJumping);
    f("startedJumping", startedJumping);
    f("finishJump", finishJump);
    f("jumpDuration", jumpDuration);
}

}  // namespace AI::States
