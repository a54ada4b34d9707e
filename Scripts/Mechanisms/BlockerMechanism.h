#pragma once
// A gate a lever raises and hides. Either side of the lever flips it: raised
// goes down, hidden comes up. While it moves (1 s) it reports it cannot, so a
// lever thrown just then waits a frame for it.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Mechanisms/BlockerMechanismState.h"
#include "Scripts/Mechanisms/ILever.h"

class AnimatorController;

class BlockerMechanism : public engine::Component, public ILever {
public:
    BlockerMechanismState blockerMechanismState = BlockerMechanismState::IdleRise;  // the initial state
    engine::Handle<AnimatorController> animatorController;
    engine::AudioClipRef mechanismSfx;
    bool canMove = true;

    static constexpr float kMoveLock = 1;

    void LeverIsInRightState() override;
    void LeverIsInLeftState() override;
    bool CanMoveMechanism() override { return canMove; }
    // To the next state, without playing it.
    void SwitchStates();
    void ExecuteState();

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

    engine::Routine LockMechanism();

private:
    void PlayMoving();
};
