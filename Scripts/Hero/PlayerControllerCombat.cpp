// The hero's fight: sword attacks, the dash attack, the apple throw, damage, recovery and death.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/CombatSystem2D/CombatGameObject.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpOwnerController.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/DashChecker.h"
#include "Scripts/Hero/HeroRunStats.h"
#include "Scripts/Hero/IPlayerStateReporter.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Hero/SwordController.h"
#include "Scripts/Presentation/Animation/AnimationId.h"
#include "Scripts/World/CameraController.h"

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

// --- sword attacks ----------------------------------------------------------------

bool PlayerController::MayAttack() const {
    // Shared by the sword and the throw. Wall contact forbids both even when the hero stands on
    // the ground, and playerIsAttacking keeps one attack from starting inside another.
    return canAttack && !playerIsOnRope && !playerIsGrabOnWall && !playerIsOnWall && !playerIsAttacking;
}

// The sword strikes the same way in all three cases; the routines differ in what happens to the
// hero's motion, animation and sound. The air is tested first, so the speed only matters on the
// ground.
void PlayerController::HandleAttack() {
    if (!MayAttack() || !fireButtonPressed) return;
    if (SwordController* sword = swordController.get()) sword->Attack(0.1f, 0.2f);
    if (!playerIsOnGround)
        StartRoutine(HandleJumpAttack());
    else if (std::fabs(horizontalVelocity()) < kRunningAttackSpeed)
        StartRoutine(HandleCombo());
    else
        StartRoutine(_HandleDashAttack());
}

// In the air: the hero keeps its motion.
engine::Routine PlayerController::HandleJumpAttack() {
    // Besides blocking a second attack, this keeps HandleJump from replacing the swing with its
    // Jump or Fall animation.
    playerIsAttacking = true;
    Play(AnimationId::Attack);
    co_await engine::Wait(kAttackTime);
    // Still in the air after the swing, the hero goes back to falling; after a landing meanwhile,
    // the ground animations take over.
    if (!playerIsOnGround) Play(AnimationId::Fall);
    PlaySfx(attackSfx);
    playerIsAttacking = false;
}

// Standing: the hero stops for the swing.
engine::Routine PlayerController::HandleCombo() {
    Play(AnimationId::Attack);
    // Without this, UpdateMovement would write the stick's speed over the stop on the next tick.
    playerCanMove = false;
    SetVelocity({0, 0});
    playerIsAttacking = true;
    co_await engine::Wait(kAttackTime);
    PlaySfx(attackSfx);
    playerIsAttacking = false;
    playerCanMove = true;
}

// Running: the hero runs on through the swing.
engine::Routine PlayerController::_HandleDashAttack() {
    playerIsAttacking = true;
    Play(AnimationId::Attack);
    PlaySfx(attackSfx);
    co_await engine::Wait(kAttackTime);
    // Picks the ground animation by the speed at the end of the swing, which may have changed
    // since its start.
    if (playerIsOnGround) Play(horizontalVelocity() != 0 ? AnimationId::Run : AnimationId::Idle);
    playerIsAttacking = false;
    co_await engine::Wait(0.2f);
    playerCanMove = true;
}

// --- apple throw ------------------------------------------------------------------

void PlayerController::HandleAppleAttack() {
    if (!MayAttack() || !powerUpButtonPressed) return;
    // A held power-up goes before the apples and leaves their count untouched.
    if (const CombatSystem2D::PowerUpOwnerController* owner = powerUpOwner.get(); owner && owner->HasPowerUp()) {
        StartRoutine(_HandlePowerUpAttack());
        return;
    }
    // Without a launcher nothing would be thrown: no apple spent, no stand still for nothing.
    if (_applesNumber <= 0 || !appleLauncher) return;
    // The apple is paid for at the button press, 0.2 seconds before the launcher fires.
    SetApplesNumber(_applesNumber - 1);
    StartRoutine(_HandleAppleAttack());
}

engine::Routine PlayerController::_HandleAppleAttack() {
    Play(AnimationId::UsePowerUp);
    playerCanMove = false;
    // On the ground the hero slows to a fifth of its speed, 5 to 1 for instance; in the air it
    // keeps its motion. playerCanMove is off, so the stick cannot restore the speed.
    if (playerIsOnGround) SetVelocity({horizontalVelocity() * 0.2f, verticalVelocity()});
    playerIsAttacking = true;
    co_await engine::Wait(0.2f);
    // The handle is looked up after the wait, since the launcher may have gone in the meantime.
    // Control returns 0.6 seconds after the press.
    if (CombatGameObject* launcher = appleLauncher.get()) launcher->Attack();
    co_await engine::Wait(0.4f);
    PlaySfx(attackSfx);
    playerIsAttacking = false;
    playerCanMove = true;
}

// The held power-up's weapon, thrown like an apple but quicker to recover from.
engine::Routine PlayerController::_HandlePowerUpAttack() {
    Play(AnimationId::UsePowerUp);
    playerCanMove = false;
    if (playerIsOnGround) SetVelocity({horizontalVelocity() * 0.2f, verticalVelocity()});
    playerIsAttacking = true;
    co_await engine::Wait(0.2f);
    // Run out meanwhile (its time), nothing is fired and no use is counted.
    if (CombatSystem2D::PowerUpOwnerController* owner = powerUpOwner.get(); owner && owner->HasPowerUp()) {
        // The hero's current velocity is handed over before the shot, so the owner has it when
        // Attack runs.
        owner->SetExternForce({horizontalVelocity(), verticalVelocity()});
        owner->Attack();
    }
    co_await engine::Wait(0.2f);
    playerIsAttacking = false;
    playerCanMove = true;
}

// --- dash attack ------------------------------------------------------------------

void PlayerController::HandleDashAttack() {
    // Runs through the whole dash: start, steering towards the target on each tick, and the end.
    // Once FinishDashAttack is under way it must stay out, or it would steer again and start a
    // second finish.
    if (playerIsFinishingDashingAttack) return;
    DashChecker* finder = dashChecker.get();
    const bool canDash = finder && finder->CanDoADash();

    if (canDash && !playerIsAttacking && !playerIsDoingDashingAttack && fireButtonPressed) {
        // Turns off everything else that could move or turn the hero; playerCanClimbOnWall shuts
        // out the wall and rope handling. FinishDashAttack gives all five back. After a time-out,
        // wall climbing returns once UpdateMovement runs on the ground.
        playerCanMove = canAttack = playerCanJump = playerCanClimbOnWall = playerCanLook = false;
        playerIsDoingDashingAttack = true;
        if (engine::Rigidbody2D* rb = body()) rb->SetKinematic(true);
        // Kept so that FinishDashAttack can stop the time-out when the dash ends in the normal
        // way.
        _dashTimeOut = StartRoutine(OnExitDash());
    }
    if (!playerIsDoingDashingAttack) return;

    if (canDash) {
        // canDash is only true with a finder, so the pointer needs no second test here.
        const engine::Vec2 d = finder->GetDirection();
        float angle = std::atan2(d.y, d.x) * 180.f / 3.14159265f;
        // Facing left, the angle is corrected by deltaRotationZ towards zero: direction (-1, 1)
        // gives 135 less deltaRotationZ, (-1, -1) gives -135 plus it. Facing right, (1, 1) is a
        // plain 45.
        if (!facingRight()) angle += d.y < 0 ? deltaRotationZ : -deltaRotationZ;
        if (engine::SpriteRenderer* sprite = spriteHolder.get()) sprite->transform().SetLocalEulerAngles({0, 0, angle});
        Play(AnimationId::DashUp);
        if (gameObject().parent()) gameObject().SetParent(nullptr);  // off any carrying platform
        // A target straight on top of the hero gives no direction: the hero then holds still.
        SetVelocity(d.Normalized() * dashSpeed);
    }

    const float distance = finder ? finder->GetDistance() : -1;
    // Three ways to end: the target is lost, it is close enough, or the hero touches the ground.
    // All of them go through the same hit and hop.
    if (!canDash || distance < kDashEndDistance || playerIsOnGround) {
        engine::Log::Debug(std::string("finish dash : dashChecker.CanDoADash() ") + TrueFalse(canDash));
        std::ostringstream d;
        d << "finish dash :dashChecker.GetDistance() " << distance;
        engine::Log::Debug(d.str());
        engine::Log::Debug(std::string("finish dash :playerIsOnGround") + TrueFalse(playerIsOnGround));
        StartRoutine(FinishDashAttack());
    }
}

void PlayerController::ResetSpriteRotation() {
    if (engine::SpriteRenderer* sprite = spriteHolder.get()) sprite->transform().SetLocalEulerAngles({0, 0, 0});
}

// A hit at the target, then a hop that leaves the double jump armed.
engine::Routine PlayerController::FinishDashAttack() {
    // First of all, so that the time-out cannot fire between the waits below and hand back control
    // halfway.
    StopRoutine(_dashTimeOut);
    if (DashChecker* finder = dashChecker.get()) finder->DesactivateCurrentObject();
    PlaySfx(attackSfx);
    if (SwordController* sword = swordController.get()) sword->Attack(0.1f, 0.3f);
    rotation.z = 0;
    // Set while playerIsDoingDashingAttack is still true: the first flag stops HandleDashAttack,
    // the second keeps the hero from taking damage until the hop is over.
    playerIsFinishingDashingAttack = true;
    Play(AnimationId::DashAttack);
    if (engine::Rigidbody2D* rb = body()) {
        rb->SetKinematic(false);
        rb->SetVelocity({0, 0});
        // No gravity and no speed: the hero hangs in place for the 0.15 seconds of the hit.
        rb->SetGravityScale(0);
    }
    co_await engine::Wait(0.15f);

    if (engine::Rigidbody2D* rb = body()) {
        rb->SetGravityScale(1);
        // Zeroed again so that the hop starts from rest and does not depend on what the body
        // picked up during the wait.
        rb->SetVelocity({0, 0});
    }
    Play(AnimationId::DoubleJump);
    ResetSpriteRotation();
    AddImpulse({0, jumpForce});
    co_await engine::Wait(0.14f);

    // Control comes back 0.15 + 0.14 = 0.29 seconds after the hit began.
    canDoubleJump = playerCanMove = canAttack = playerCanLook = playerCanJump = playerCanClimbOnWall = true;
    playerIsFinishingDashingAttack = playerIsDoingDashingAttack = false;
    rotation.z = 0;
}

// A dash that never reaches its target is given up after a while.
engine::Routine PlayerController::OnExitDash() {
    co_await engine::Wait(kDashTimeOut);
    // A dash that has ended or is already finishing needs nothing from here. Otherwise the hero is
    // simply released, with the double jump armed but without hit or hop.
    if (!playerIsDoingDashingAttack || playerIsFinishingDashingAttack) co_return;
    canDoubleJump = true;
    playerIsDoingDashingAttack = false;
    ResetSpriteRotation();
    canAttack = playerCanMove = playerCanLook = playerCanJump = true;
    playerIsFinishingDashingAttack = false;
    if (engine::Rigidbody2D* rb = body()) {
        rb->SetKinematic(false);
        rb->SetGravityScale(1);
    }
    rotation.z = 0;
}

// --- damage and death -------------------------------------------------------------

void PlayerController::TakeDamage(int damagePoints) {
    // A dash attack makes the hero untouchable, and playerIsRecovering lets one hit through at a
    // time until RecoverFromDamage has run to its end.
    if (playerIsDoingDashingAttack || playerIsRecovering || playerIsDead || _dying || !InGame()) return;
    playerIsRecovering = true;
    if (DamageFeedbackEffect* blink = damageFeedbackEffect.get()) blink->PlayBlinkDamageEffect();
    const int before = health;
    // Health stays within 0 and kMaxHealth: with 1 left, a hit of 3 gives 0, not -2. The run's hit
    // count rises only if health really fell, so an immortal hero already at 0 adds nothing.
    health = std::clamp(health - damagePoints, 0, kMaxHealth);
    if (health < before) ++world().GetSystem<HeroRunStats>().hitsTakenInRun;
    PlaySfx(damageSfx);
    if (engine::Object* heart = heartFeedback.get()) heart->SetActive(true);
    if (CameraController* camera = world().FindFirst<CameraController>()) camera->ShakeVerticalCameraMedium();

    const bool immortal = godMode || isGod;
    // With either god flag set the hero recovers even at 0 health; all others at 0 go on to Die.
    if (health > 0 || immortal) StartRoutine(RecoverFromDamage());
    if (health > 0 || immortal) return;
    Die();
}

// No knock-back: the hero stands for a moment, then is immune a little longer.
engine::Routine PlayerController::RecoverFromDamage() {
    // Controls are off only for kRecoverTime, but playerIsRecovering lasts through both waits, so
    // the immunity covers kRecoverTime + kImmuneTime.
    isControlable = false;
    Play(AnimationId::Hurt);
    co_await engine::Wait(kRecoverTime);
    isControlable = true;
    PlayIdle();
    co_await engine::Wait(kImmuneTime);
    playerIsRecovering = false;
    if (DamageFeedbackEffect* blink = damageFeedbackEffect.get()) blink->StopBlinkDamageEffect();
}

void PlayerController::Die() {
    // One death, one body, one game over, whoever calls again.
    if (playerIsDead || _dying) return;
    // Raised before the listeners and the game over are called, so a call back into Die or
    // TakeDamage from there returns at once.
    _dying = true;

    Hide();
    PlaySfx(damageSfx);
    for (IPlayerStateReporter* listener : world().FindAll<IPlayerStateReporter>()) listener->OnPlayerDead();
    if (damagePrefab) {
        const engine::Vec3 at = transform().position();
        // The body takes over the hero's place and rotation, so it has to be made while the hero's
        // object still exists. It is kept across scene loads.
        if (engine::Object* deadBody = engine::Instantiate(*this, damagePrefab, at, transform().eulerAngles()))
            world().DontDestroyOnLoad(deadBody);
    }
    SetVelocity({0, 0});
    // This may cut RecoverFromDamage short, which is why its closing steps, the flag and the
    // blink, are repeated below.
    StopAllRoutines();
    if (GameManager* manager = GameManager::instance()) manager->GameOver();
    playerIsRecovering = false;
    playerIsDead = true;
    if (DamageFeedbackEffect* blink = damageFeedbackEffect.get()) blink->StopBlinkDamageEffect();
    world().Destroy(&gameObject());
}
