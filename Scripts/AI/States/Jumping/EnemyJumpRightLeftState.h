/*
 * Holds the settings of the hop and the three flags through which _Jump(), running across several
 * updates, and OnUpdateState() tell each other how far it has got.
 */
#pragma once
// Hop after hop, turning at walls and edges, or towards the hero.
#include "Engine/Animation/AnimationClipRef.h"
#include "Engine/Core/Math.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class LayerChecker;

namespace AI::States {
class EnemyJumpRightLeftState : public EnemyState {
public:
    engine::AnimationClipRef idleAnimation;
    engine::AnimationClipRef jumpAnimation;
    // Counted in seconds after jumpDuration has run out, not from take-off.
    float waitDuration = 0.4f;
    // The x part is a strength; its sign is multiplied by that of the facing or of the way to the
    // hero.
    engine::Vec2 jumpForce{};
    engine::Handle<LayerChecker> blockChecker;
    engine::Handle<LayerChecker> fallChecker;
    engine::Handle<LayerChecker> groundChecker;
    bool takePlayerDirection = false;
    bool isJumping = false;
    bool startedJumping = false;
    bool finishJump = false;
    float jumpDuration = 0.5f;

    void OnEnterState() override;
    void OnUpdateState() override;
    void OnExitState() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine _Jump();
    void Turn();
};
}  // namespace AI::States
