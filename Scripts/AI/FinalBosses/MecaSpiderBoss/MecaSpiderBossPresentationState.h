#pragma once
// The spider's landing: once its ground probe touches, a crash, a medium shake
// and a second's pause before it finishes. Handled once in the boss's life.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Handle.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class LayerChecker;

namespace AI::FinalBosses::MecaSpiderBoss {
class MecaSpiderBossPresentationState : public EnemyState {
public:
    engine::AudioClipRef crashSfx;
    engine::Handle<LayerChecker> groundChecker;
    bool executed = false;

    void OnEnterState() override {}
    void OnUpdateState() override;
    void OnExitState() override {}
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine _Landed();
};
}  // namespace AI::FinalBosses::MecaSpiderBoss
