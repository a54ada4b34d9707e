#pragma once
// A dash at the hero that ends in a swing: refused when the hero is already
// within minDistance; once running it heads where the hero stood (or to the
// camera, when it starts outside its room) and swings as the hero comes within
// minDistance, or as it leaves its room.
#include "Engine/Animation/AnimationClipRef.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"
#include "Scripts/World/BoundaryData.h"

class CombatMeeleGameObject;
class LayerChecker;

namespace AI::States {

class EnemyDashAttackState : public EnemyState {
public:
    engine::AnimationClipRef dashAnimation;
    engine::AnimationClipRef attackAnimation;
    float dashSpeed = 12;
    float minDistance = 0.4f;
    engine::Handle<CombatMeeleGameObject> meeleWeapon;
    engine::Handle<LayerChecker> enemyVision;
    float attackDuration = 0.4f;
    float delayActivation = 0.1f;
    float weaponDurationActive = 0.2f;
    bool mustCheckBoundaries = false;
    bool IsFinishingDashingAttack = false;
    bool IsDoingDashingAttack = false;
    bool isUsingRigidBody = false;
    engine::Vec2 direction{};
    float distance = 0;
    BoundaryData boundaryData;

    bool StateCanBeExecuted() override;
    void OnEnterState() override;
    void OnUpdateState() override;
    void OnExitState() override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    virtual void OnEnteredState() {}
    virtual void OnExitStateExecuted() {}

private:
    bool OutOfRoom() const;
    engine::Routine FinishDash();
};

}  // namespace AI::States
