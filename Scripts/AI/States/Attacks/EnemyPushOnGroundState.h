#pragma once
// A charge along the ground at the hero: a warning clip, then the push clip and
// the damage part shown, running at pushForce until a block probe touches. The
// body keeps its charge speed after the state has finished, until another
// state starts. The enemy needs a 2D rigid body.
#include "Engine/Animation/AnimationClipRef.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class LayerChecker;

namespace AI::States {

class EnemyPushOnGroundState : public EnemyState {
public:
    engine::AnimationClipRef feedbackAnimation;
    engine::AnimationClipRef pushAnimation;
    float feedBackDuration = 0;
    float pushForce = 0;
    engine::Handle<LayerChecker> blockChecker;
    engine::Handle<LayerChecker> blockCheckerBack;
    engine::Handle<engine::Object> damageDeliver;
    bool starrtPush = false;
    engine::Vec2 direction{};

    void OnEnterState() override;
    void OnUpdateState() override;
    void OnExitState() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Warn();
};

}  // namespace AI::States
