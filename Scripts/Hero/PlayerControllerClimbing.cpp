// The hero on walls, ledges, ladders, ropes and moving chains: the last four steps
// of the frame tick, in their order, and the routines they start.
#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/LayerChecker.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Presentation/Animation/AnimationId.h"
#include "Scripts/Presentation/Animation/AnimatorController.h"

namespace {

// Wall slide and wall jump. The slide falls at this steady speed, and the push is multiplied by
// the last stick tilt.
constexpr float kWallSlideSpeed = 0.7f;
constexpr float kWallJumpPush = 2;
constexpr float kWallJumpTime = 0.4f;
constexpr float kGrabReleaseTime = 0.1f;
// JumpFromCorner waits this long between its upward and its sideways impulse, then kCornerJumpTime
// more before wall handling resumes: 0.1 + 0.4 = 0.5 seconds in all.
constexpr float kCornerPushDelay = 0.1f;
constexpr float kCornerJumpTime = 0.4f;
constexpr float kRopeSlideSpeed = 6;
// Sideways tilt needed, to either side, for a jump to leave a climbable: 0.2 itself is not enough,
// 0.3 or -0.3 is.
constexpr float kLadderJumpInput = 0.2f;
constexpr float kRegrabGuard = 0.2f;

// An empty handle counts as not touching, so a hero set up without one of the probes simply never
// gets that kind of contact.
bool Touching(const engine::Handle<LayerChecker>& probe) {
    LayerChecker* p = probe.get();
    return p && p->isTouching();
}

void SetKinematic(engine::Rigidbody2D* rb, bool kinematic) {
    if (rb) rb->SetKinematic(kinematic);
}

void SetGravity(engine::Rigidbody2D* rb, float scale) {
    if (rb) rb->SetGravityScale(scale);
}

}  // namespace

bool PlayerController::HeadIsBlocked() const { return Touching(upBlockChecker); }

// --- walls ----------------------------------------------------------------------

void PlayerController::EndWallSlide() {
    // Clears both slide flags together: playerIsSliding is the slide itself, startSliding the
    // latch that stops HandleWallMovement from entering it again. Shared by the normal end of a
    // slide and by the wall jump.
    SetKinematic(body(), false);
    playerIsSliding = startSliding = false;
    playerCanMove = true;
}

void PlayerController::HandleWallMovement() {
    // A ledge grab or corner jump owns the body while it lasts. playerCanClimbOnWall is off during
    // a dash attack, and UpdateMovement turns it on again on the ground.
    if (!playerCanClimbOnWall || playerIsGrabOnWall || playerIsJumpingFromCorner) return;

    if (!playerIsJumpingFromWall) {
        // Runs once per slide, thanks to startSliding. playerCanMove goes off so that
        // UpdateMovement does not overwrite the slide's velocity with the stick's.
        if (playerIsOnWall && !playerIsOnGround && !startSliding) {
            playerIsSliding = startSliding = true;
            playerCanMove = false;
            SetVelocity({0, 0});
            SetKinematic(body(), true);
        }
        if (playerIsSliding) {
            // Losing the wall or reaching the ground ends the slide; otherwise the downward speed
            // is written again on each tick, so it does not build up.
            if (!playerIsOnWall || playerIsOnGround)
                EndWallSlide();
            else
                SetVelocity({0, -kWallSlideSpeed});
        }
    }

    if (!playerIsOnGround) {
        // No wall jump with a ceiling right above the head.
        if (jumpButtonPressed && !playerIsJumpingFromWall && playerIsOnWall && !HeadIsBlocked()) {
            // Comes before the impulse: the body must leave its kinematic state for the jump, and
            // the slide must be over so that it no longer writes the velocity.
            EndWallSlide();
            StartRoutine(JumpFromWall());
            PlayJumpSfx();
            // lastmovementDirection.x is the last stick x that was not zero, so its size counts
            // too: 1 pushes by 2 to the right, -0.5 by 1 to the left.
            AddImpulse({kWallJumpPush * lastmovementDirection.x, jumpForce});
            canDoubleJump = true;
        }
    } else if (!playerIsOnWall) {
        // Standing clear of the wall releases the latch, so the next wall contact in the air can
        // start a slide.
        startSliding = false;
    }
}

// While the flag is up, for 0.4 seconds, HandleWallMovement starts neither a new slide nor a
// second wall jump, though the hero may still be touching the wall.
engine::Routine PlayerController::JumpFromWall() {
    playerIsJumpingFromWall = true;
    Play(AnimationId::Jump);
    co_await engine::Wait(kWallJumpTime);
    playerIsJumpingFromWall = false;
}

// --- ledges ---------------------------------------------------------------------

void PlayerController::HandleGrabOnWall() {
    // Takes hold of a ledge, then keeps the hero there tick after tick until jump is pressed.
    const bool ledge = Touching(grabWallChecker);
    if (ledge && !playerIsGrabOnWall) {
        const bool falling = verticalVelocity() < 0;
        // A new grab needs the hero in the air and either falling or sliding. One who is still
        // rising past the ledge is let by.
        if (!(falling || playerIsSliding) || playerIsOnGround) return;
        playerIsSliding = playerCanMove = false;
        SetVelocity({0, 0});
        SetKinematic(body(), true);
        playerIsGrabOnWall = true;
        Play(AnimationId::GrabOnWall);
    }
    // A grab in progress holds on even once the probe has let go.
    if (!playerIsGrabOnWall) return;

    playerCanMove = false;
    if (!jumpButtonPressed) return;
    // Started ahead of JumpFromCorner because it ends the kinematic state, which has to be gone
    // before the upward impulse.
    StartRoutine(FinishGrabOnWall());
    Play(AnimationId::Jump);
    canDoubleJump = true;
    StartRoutine(JumpFromCorner());
}

engine::Routine PlayerController::FinishGrabOnWall() {
    SetKinematic(body(), false);
    // The hold ends at once, but steering stays off for another 0.1 seconds, so UpdateMovement
    // leaves the first part of the jump alone.
    playerIsGrabOnWall = false;
    co_await engine::Wait(kGrabReleaseTime);
    playerCanMove = canAttack = true;
}

engine::Routine PlayerController::JumpFromCorner() {
    AddImpulse({0, jumpForceFromCorner.y});
    // Keeps HandleWallMovement out for the whole jump, so the wall beside the ledge cannot turn it
    // into a slide.
    playerIsJumpingFromCorner = true;
    co_await engine::Wait(kCornerPushDelay);
    // With the stick at rest, the push goes the way the hero last steered.
    const float d = movementDirection.x != 0 ? movementDirection.x : movementDirectionNoZero.x;
    // The tilt scales the push: half a tilt gives half of jumpForceFromCorner.x.
    AddImpulse({jumpForceFromCorner.x * d, 0});
    co_await engine::Wait(kCornerJumpTime);
    playerIsJumpingFromCorner = false;
}

// --- ladders, ropes and chains --------------------------------------------------

void PlayerController::CheckRope() {
    // While the check is off, playerIsOnRope keeps its last value; it does not fall to false.
    // After a jump off a ladder it can therefore stay true for a moment, and startClimbing is what
    // prevents a new climb then.
    if (canCheckRope && !playerIsDoingDashingAttack) playerIsOnRope = Touching(ropeChecker);
}

void PlayerController::HandleRopeMovement() {
    if (!playerCanClimbOnWall || playerIsDoingDashingAttack) return;

    // Entry, once per climb: startClimbing stays set until RestaureCheckRope clears it. Gravity
    // goes to 0 so that a hero with the stick at rest hangs still.
    if (playerIsOnRope && !playerIsOnGround && !startClimbing) {
        SetVelocity({0, 0});
        playerCanMove = false;
        SetGravity(body(), 0);
        playerIsClimbing = true;
        if (GameManager* manager = GameManager::instance()) manager->StartClimbing();
        // Centred on the climbable: the lower probe's find wins over the upper's.
        engine::Vec3 at = transform().position();
        for (const engine::Handle<LayerChecker>* probe : {&ladderCheckerUp, &ladderCheckerDown})
            if (LayerChecker* p = probe->get(); p && p->isTouching())
                if (engine::Object* climbable = p->GetCollisionObject()) at.x = climbable->transform().position().x;
        transform().SetPosition({at.x, at.y, 0});
        startClimbing = true;
    }
    if (!playerIsOnRope) playerIsOnMovableChain = false;
    if (!playerIsClimbing) return;

    Play(AnimationId::Climb);
    // Holding jump with the stick down starts a fast slide. Only letting go of jump ends it, so
    // with the stick back at rest the hero still slides at 0 - 6 = -6.
    if (jumpingButtonPressed && movementDirection.y < 0) {
        slidingRopeSpeed = kRopeSlideSpeed;
        playerIsSlidingOnRope = true;
    }
    if (!jumpingButtonPressed && playerIsSlidingOnRope) {
        playerIsSlidingOnRope = false;
        slidingRopeSpeed = 0;
    }

    const float v = movementDirection.y;
    const bool blocked = HeadIsBlocked();
    // A ceiling stops the way up but leaves the way down open. Moving chains get their velocity
    // further down.
    if (!playerIsOnMovableChain && (!blocked || v < 0)) SetVelocity({0, v * climbSpeed - slidingRopeSpeed});
    if (blocked && v > 0) SetVelocity({0, 0});
    if (playerIsOnMovableChain) {
        // The chain carries the hero even with the stick at rest: with a chainSpeed of 1, an Up
        // chain gives 1 and any other type -1. Climbing is added to that.
        const float carried = movableChainType == MovableChainType::Up ? chainSpeed : -chainSpeed;
        // On a chain, sliding adds upwards: the chain's own rule.
        SetVelocity({0, v != 0 ? carried + v * climbSpeed + slidingRopeSpeed : carried});
    }

    if (AnimatorController* animation = animatorController.get()) {
        // The climb pose freezes whenever the hero is not climbing by its own steps;
        // FinishClimbing must unpause it, or the next animation would stand still.
        if (v == 0 || blocked || playerIsSlidingOnRope)
            animation->PauseAnimation();
        else
            animation->UnpauseAnimation();
    }

    // Jump alone does not let go of the climbable, as the same button also serves the slide.
    if (jumpButtonPressed && std::fabs(movementDirection.x) > kLadderJumpInput) {
        SetKinematic(body(), false);
        SetGravity(body(), 1);
        AddImpulse({jumpForceFromLadder.x * movementDirection.x, jumpForceFromLadder.y});
        Play(AnimationId::Jump);
        canDoubleJump = true;
        FinishClimbing();
    }
    // The climbable ended or was left. After a jump in this same tick the second FinishClimbing
    // call returns at once.
    if (!playerIsOnRope) {
        SetKinematic(body(), false);
        FinishClimbing();
    }
}

void PlayerController::FinishClimbing() {
    // Makes repeated calls harmless and keeps one EndClimbing for each climb.
    if (!playerIsClimbing) return;
    if (GameManager* manager = GameManager::instance()) manager->EndClimbing();
    SetGravity(body(), 1);
    playerCanMove = true;
    playerIsClimbing = false;
    if (AnimatorController* animation = animatorController.get()) animation->UnpauseAnimation();
    StartRoutine(RestaureCheckRope());
}

engine::Routine PlayerController::RestaureCheckRope() {
    // Not straight back onto the climbable just left.
    canCheckRope = false;
    co_await engine::Wait(kRegrabGuard);
    playerCanMove = canCheckRope = true;
    // Cleared only after the wait, together with the probe coming back; any earlier and
    // HandleRopeMovement would take hold again in the next tick.
    startClimbing = false;
}
