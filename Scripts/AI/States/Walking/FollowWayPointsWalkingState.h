#pragma once
// Patrols from way point to way point (a WayPointsManager's), pausing at each; stops while
// the hero is in its vision.
#include "Engine/Core/Math.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class LayerChecker;
class WayPointsManager;

namespace AI::States {
class FollowWayPointsWalkingState : public EnemyState {
public:
    engine::Handle<LayerChecker> fallChecker;
    engine::Handle<LayerChecker> blockChecker;
    float activationDelay = 0;  // kept with the level data
    float delayBetwenPoints = 0;
    float speed = 1;
    bool rotateZ = false;
    engine::Handle<WayPointsManager> wayPointsManager;
    engine::Handle<LayerChecker> enemyVision;
    engine::Vec2 direction{};
    float distance = 0;
    engine::Handle<engine::Object> currentPosition;
    float maxDistance = 0.1f;
    bool lookAtPoint = true;
    bool takeRotationPoints = false;
    bool canFly = false;
    bool randomPoints = false;
    bool changingPoint = false;
    bool isUsingRigidbody = false;

    void OnEnterState() override;
    void OnUpdateState() override;
    bool StateCanBeExecuted() override;
    void OnExitState() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    // True when the way ahead is clear (or not watched); reports edges and walls to the enemy.
    bool FallOrBlockCheck();
    engine::Routine _ChangePoint();
};
}  // namespace AI::States
