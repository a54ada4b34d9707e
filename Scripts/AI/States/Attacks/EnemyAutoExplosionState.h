#pragma once
// Self-destruction: once its activation probe touches the hero it plays its
// awakening clip and blinks for destroyDuration, then leaves an explosion at
// its body centre and is gone. This is no death: no report, no drops.
#include "Engine/Animation/AnimationClipRef.h"
#include "Engine/Core/Handle.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class LayerChecker;

namespace AI::States {

class EnemyAutoExplosionState : public EnemyState {
public:
    engine::TemplateRef explosionPrefab;
    engine::AnimationClipRef awakeAnimation;
    engine::Handle<LayerChecker> enemyActivationVision;
    float destroyDuration = 0;
    bool awakening = false;

    void OnEnterState() override {}
    void OnUpdateState() override;
    void OnExitState() override {}
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Explode();
};

}  // namespace AI::States
