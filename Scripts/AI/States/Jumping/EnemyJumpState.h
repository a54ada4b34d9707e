#pragma once
// One jump ahead; finishes once grounded again. An enemy without a body gets one
// for the jump.
#include "Engine/Core/Math.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class LayerChecker;

namespace AI::States {
class EnemyJumpState : public EnemyState {
public:
    engine::Vec2 jumpForce{};
    float jumpForceDuration = 2;  // kept with the level data
    bool isJumping = false;
    engine::Handle<LayerChecker> groundChecker;
    bool hadRigidBody2D = false;

    void OnEnterState() override;
    void OnUpdateState() override;
    void OnExitState() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine _Jump();
    void RemoveAddedBody();
};
}  // namespace AI::States
