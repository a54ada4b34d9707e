/*
 * Flips a gate between raised and hidden when a lever is thrown, playing the animation and sound
 * of the move. Both lever callbacks do the same: SwitchStates picks the next state, then
 * ExecuteState plays it and starts the lock. The callbacks do not test canMove themselves, so the
 * lever has to ask CanMoveMechanism first.
 */
#include "Scripts/Mechanisms/BlockerMechanism.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Presentation/Animation/AnimatorController.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(BlockerMechanism, "BlockerMechanism")

void BlockerMechanism::Awake() {
    if (!animatorController) animatorController = GetComponentInChildren<AnimatorController>();
    // Starting in an idle state only sets the pose; starting in Rise or Hide also plays the sound
    // and locks the gate.
    ExecuteState();
}

void BlockerMechanism::LeverIsInRightState() {
    SwitchStates();
    ExecuteState();
}

void BlockerMechanism::LeverIsInLeftState() {
    SwitchStates();
    ExecuteState();
}

// The idle states are only starting points: IdleRise goes to Hide, then Rise, then Hide again.
// Rise therefore also means standing raised once the move is over.
void BlockerMechanism::SwitchStates() {
    switch (blockerMechanismState) {
        case BlockerMechanismState::IdleRise:
        case BlockerMechanismState::Rise:
            blockerMechanismState = BlockerMechanismState::Hide;
            break;
        case BlockerMechanismState::IdleHide:
        case BlockerMechanismState::Hide:
            blockerMechanismState = BlockerMechanismState::Rise;
            break;
    }
}

void BlockerMechanism::ExecuteState() {
    // The animator may be missing; the sound and the lock still work without it.
    AnimatorController* animation = animatorController.get();
    switch (blockerMechanismState) {
        case BlockerMechanismState::IdleRise:
            if (animation) animation->PlayAnimation(AnimationId::IdleRise);
            break;
        case BlockerMechanismState::IdleHide:
            if (animation) animation->PlayAnimation(AnimationId::IdleHide);
            break;
        case BlockerMechanismState::Rise:
            PlayMoving();
            if (animation) animation->PlayAnimation(AnimationId::Rise);
            StartRoutine(LockMechanism());
            break;
        case BlockerMechanismState::Hide:
            PlayMoving();
            if (animation) animation->PlayAnimation(AnimationId::Hide);
            StartRoutine(LockMechanism());
            break;
    }
}

void BlockerMechanism::PlayMoving() {
    if (mechanismSfx.path().empty()) return;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(mechanismSfx);
}

engine::Routine BlockerMechanism::LockMechanism() {
    canMove = false;
    co_await engine::Wait(kMoveLock);
    canMove = true;
}

void BlockerMechanism::Fields(engine::FieldVisitor& f) {
    f("blockerMechanismState", blockerMechanismState);
    f("animatorController", animatorController);
    f("mechanismSfx", mechanismSfx);
    f("canMove", canMove);
}
