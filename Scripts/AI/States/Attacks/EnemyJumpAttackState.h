#pragma once
// A jump the way the enemy faces that lands in a swing, when the hero is within
// maxDistanceToJump. The enemy needs a 2D rigid body to be pushed.
#include "Engine/Animation/AnimationClipRef.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class CombatMeeleGameObject;
class LayerChecker;

namespace AI::States {

class EnemyJumpAttackState : public EnemyState {
public:
    engine::AnimationClipRef jumpAnimation;
    engine::AnimationClipRef attackAnimation;
    engine::Vec2 jumpForce{};
    engine::Handle<CombatMeeleGameObject> meeleWeapon;
    engine::Handle<LayerChecker> groundChecker;
    engine::Handle<LayerChecker> enemyVision;
    float maxDistanceToJump = 12;
    float attackDuration = 0.4f;
    float delayActivation = 0.1f;
    float weaponDurationActive = 0.2f;
    bool IsFinishingDashingAttack = false;
    bool IsDoingDashingAttack = false;
    bool isUsingRigidBody = false;
    bool attackAtHighestPoint = false;  // then the state only waits out its exit time
    float distance = 0;
    bool isJumping = false;
    bool isFinishingJumping = false;

    bool StateCanBeExecuted() override;
    void OnEnterState() override;
    void OnUpdateState() override;
    void OnExitState() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    virtual void OnEnteredState() {}
    virtual void OnExitStateExecuted() {}

private:
    engine::Routine Jump();
    engine::Routine Land();
    void SettleBody();
};

}  // namespace AI::States
