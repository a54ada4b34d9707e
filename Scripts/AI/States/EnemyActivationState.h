#pragma once
// A dormant first state: once the hero enters its probe it plays its wake-up clip
// and finishes after awakeDuration. Only once in the enemy's life.
#include "Engine/Animation/AnimationClipRef.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class LayerChecker;

namespace AI::States {
class EnemyActivationState : public EnemyState {
public:
    engine::AnimationClipRef awakeAnimation;
    engine::Handle<LayerChecker> enemyActivationVision;
    float awakeDuration = 0;
    bool awakening = false;

    void OnEnterState() override {}
    void OnUpdateState() override;
    void OnExitState() override {}
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine _Awake();
};
}  // namespace AI::States
