#pragma once
// A saw switched on and off by a lever. Out of view it is silent and harmless
// whatever its state, and takes its state up again when seen.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Scripts/CombatSystem2D/InvisibleReport.h"
#include "Scripts/Mechanisms/ChainSawState.h"
#include "Scripts/Mechanisms/ILever.h"

class AnimatorController;

class ChainSawController : public engine::Component, public ILever, public InvisibleReport {
public:
    engine::Handle<engine::Object> damage;  // the part that hurts
    engine::AudioClipRef chainSawAudio;     // looped while on
    ChainSawState chainSawState = ChainSawState::TurnOn;
    bool active = false;
    bool execute = true;  // apply the state on the next frame tick (the authored one, at first)
    engine::Handle<AnimatorController> feedBackAnimator;  // optional
    engine::Handle<AnimatorController> chainSawAnimator;

    void TurnOn();
    void TurnOff();
    void ExecuteState();

    // The lever's side: right switches a stopped saw on, left a running one off.
    void LeverIsInRightState() override;
    void LeverIsInLeftState() override;
    bool CanMoveMechanism() override { return true; }

    void OnInvisible() override;
    void OnVisible() override;

    bool outOfView() const { return outOfView_; }

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    // A saw that is drawn starts unseen (every renderer does) and waits for its first sight; one
    // without a renderer of its own has nobody to tell it and runs as authored.
    bool outOfView_ = false;
};
