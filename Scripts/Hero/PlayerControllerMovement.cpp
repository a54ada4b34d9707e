// The hero's controls, probes, running, facing, jumps and landings (climbing is in
// PlayerControllerClimbing.cpp).
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/LayerChecker.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Presentation/Animation/AnimationId.h"

// Reads the input once into members that the other steps use, so it has to run before them in a
// tick.
void PlayerController::HandleControls() {
    const engine::Input& input = world().GetSystem<engine::Input>();
    const GameManager* manager = GameManager::instance();
    if (manager && manager->GetPlatformId() == PlatformId::Android) {
        // The touch layer feeds the same buttons; only the stick is its pad.
        movementDirection = input.GetAxisPair("DPad");
    } else {
        movementDirection = {input.GetAxis("Horizontal"), input.GetAxis("Vertical")};
    }
    // GetButtonDown reports the press itself, GetButton the time it is held: the first starts
    // jumps, the second keeps the rope slide going.
    jumpButtonPressed = input.GetButtonDown("Jump");
    jumpingButtonPressed = input.GetButton("Jump");
    powerUpButtonPressed = input.GetButtonDown("PowerUp");
    fireButtonPressed = input.GetButtonDown("Attack");

    // Each axis keeps its last value other than zero. The facing, the wall jump and the corner
    // jump rely on this when the stick is at rest.
    if (movementDirection.x != 0) lastmovementDirection.x = movementDirectionNoZero.x = movementDirection.x;
    if (movementDirection.y != 0) lastmovementDirection.y = movementDirectionNoZero.y = movementDirection.y;
}

void PlayerController::CheckWall() {
    LayerChecker* probe = wallChecker.get();
    playerIsOnWall = probe && probe->isTouching();
}

void PlayerController::CheckGround() {
    LayerChecker* a = footA.get();
    LayerChecker* b = footB.get();
    // One foot is enough, so a hero standing half over an edge still counts as on the ground.
    playerIsOnGround = (a && a->isTouching()) || (b && b->isTouching());
}

void PlayerController::UpdateMovement() {
    if (!playerCanMove) return;
    // Only the horizontal speed follows the stick; the vertical one is passed through, or jumps
    // and falls would stop here.
    SetVelocity({movementDirection.x * speed, verticalVelocity()});
    if (!playerIsOnGround) return;
    playerCanClimbOnWall = true;
    // An attack or a landing keeps its animation to its end.
    if (playerIsAttacking || isRestoringFromFall) return;
    Play(horizontalVelocity() != 0 ? AnimationId::Run : AnimationId::Idle);
}

void PlayerController::UpdateLookDirection() {
    if (playerIsGrabOnWall) return;
    // The turn decided below shows from the next tick.
    transform().SetEulerAngles(rotation);
    if (playerIsSliding || !canFlip || !playerCanLook) return;
    // Uses the last steering, so the hero keeps its facing when the stick is let go. Exactly 0
    // counts as right.
    rotation.y = lastmovementDirection.x >= 0 ? 0.f : 180.f;
}

void PlayerController::HandleJump() {
    if (!playerCanJump || playerIsOnRope) return;

    if (canDoubleJump && jumpButtonPressed && !playerIsOnGround && !playerIsOnWall) {
        // Clears the fall speed first, so the second jump is equally strong whether the hero was
        // rising or dropping fast.
        SetVelocity({0, 0});
        PlayJumpSfx();
        AddImpulse({0, doubleJumpForce});
        canDoubleJump = false;
        Play(AnimationId::DoubleJump);
        playerIsDoubleJumping = true;
        StartRoutine(HandleJumpAnimation());
    }
    if (jumpButtonPressed && playerIsOnGround) {
        // playerIsJumping comes up only after a delay, so the ground still felt in the first ticks
        // of a jump is not taken for a landing.
        StartRoutine(HandleJumpAnimation());
        PlayJumpSfx();
        canDoubleJump = true;
        AddImpulse({0, jumpForce});  // on top of whatever vertical speed there is
    }

    if (!playerIsOnGround) {
        if (verticalVelocity() > 0 && !playerIsClimbing && !playerIsRecovering && !playerIsAttacking &&
            !playerIsDoubleJumping)
            Play(AnimationId::Jump);
        if (verticalVelocity() < 0 && playerIsSliding) Play(AnimationId::WallSliding);
        // Has to stand before the Fall test: clearing the flag at the top of the double jump lets
        // Fall play in the same tick.
        if (verticalVelocity() < 0 && playerIsDoubleJumping) playerIsDoubleJumping = false;
        if (verticalVelocity() < 0 && !playerIsSliding && !playerIsClimbing && !playerIsPlaying &&
            !playerIsDoubleJumping && !playerIsAttacking)
            Play(AnimationId::Fall);
    }

    if (!isRestoringFromFall && playerIsOnGround && playerIsJumping) {
        StartRoutine(HandleisRestoringFromFall());
        // Landing makes the jump sound available again.
        playJumpSfx = playerIsJumping = playerIsDoubleJumping = false;
    }
}

void PlayerController::PlayJumpSfx() {
    // Set once the sound has played, so there is at most one between landings. A roll that fails
    // leaves it clear, and the next jump rolls again.
    if (playJumpSfx) return;
    // A whole number from -2 to 3: above 0 is an even chance.
    if (world().random().Range(-2, 4) <= 0) return;
    PlaySfx(jumpSfx);
    playJumpSfx = true;
}

engine::Routine PlayerController::HandleJumpAnimation() {
    co_await engine::Wait(0.4f);
    playerIsJumping = true;
}

engine::Routine PlayerController::HandleisRestoringFromFall() {
    // For 0.14 seconds this keeps UpdateMovement from replacing the landing animation with Run or
    // Idle.
    isRestoringFromFall = true;
    Play(AnimationId::FallOnGround);
    co_await engine::Wait(0.14f);
    isRestoringFromFall = false;
}
