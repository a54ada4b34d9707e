#pragma once
// Standing still; with a ground probe it picks the ground or the air idle clip.
// The state the enemy is put in when the game is over.
#include "Engine/Animation/AnimationClipRef.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class LayerChecker;

namespace AI::States {
class EnemyIdleState : public EnemyState {
public:
    engine::AnimationClipRef idleGround;
    engine::AnimationClipRef idleFly;
    engine::Handle<LayerChecker> groundChecker;

    void OnEnterState() override;
    void OnExitState() override {}
    void Fields(engine::FieldVisitor& f) override;
};
}  // namespace AI::States

// Other names the idle state goes by on some enemies and bosses.
class EnemyIdleStateOne : public AI::States::EnemyIdleState {};
class EnemyIdleStateTwo : public AI::States::EnemyIdleState {};
class FinalBossIdleStateOne : public AI::States::EnemyIdleState {};
class FinalBossIdleStateTwo : public AI::States::EnemyIdleState {};
