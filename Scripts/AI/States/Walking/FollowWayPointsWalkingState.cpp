/*
 * Walks or flies the enemy between the points handed out by a WayPointsManager. Entry takes the
 * first point, updates move towards it, and on arrival _ChangePoint() waits and fetches the next
 * one. The routine and the updates share currentPosition and changingPoint, the latter keeping a
 * single change under way. Edges, walls and the vision probe decide whether the state can be
 * executed.
 */
#include "Scripts/AI/States/Walking/FollowWayPointsWalkingState.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"
#include "Scripts/Mechanisms/WayPointsManager.h"

ENGINE_REGISTER_COMPONENT(AI::States::FollowWayPointsWalkingState, "AI.States.FollowWayPointsWalkingState")

namespace AI::States {

namespace {
// Turns a missing point into a null object, so that callers need just one check.
engine::Object* ObjectOf(engine::Transform* t) { return t ? &t->gameObject() : nullptr; }
}  // namespace

void FollowWayPointsWalkingState::OnEnterState() {
    // randomPoints affects only this first choice; _ChangePoint() goes on with
    // GetNextTransformPoint().
    if (WayPointsManager* points = wayPointsManager.get())
        currentPosition.Reset(
            ObjectOf(randomPoints ? points->GetRandomTransformPoint() : points->GetNextTransformPoint()));
    isUsingRigidbody = GetComponent<engine::Rigidbody2D>() != nullptr;
    if (lookAtPoint)
        if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->SetLookAt(currentPosition.get());
}

bool FollowWayPointsWalkingState::FallOrBlockCheck() {
    const bool falls = fallChecker && !Touches(fallChecker);
    const bool blocked = Touches(blockChecker);
    if (EnemyBehaviour* enemy = enemyBehaviour()) {
        if (falls) enemy->OnIsGoingToFall();
        if (blocked) enemy->OnWayIsBlocked();
    }
    // The way is judged only when both probes are set and the enemy cannot fly. The reports above
    // go out regardless.
    if (canFly || !fallChecker || !blockChecker) return true;
    return !falls && !blocked;
}

bool FollowWayPointsWalkingState::StateCanBeExecuted() {
    // The vision probe works as a veto: a touch refuses the state, and a missing probe does not.
    return FallOrBlockCheck() && !(enemyVision && Touches(enemyVision));
}

void FollowWayPointsWalkingState::OnUpdateState() {
    engine::Object* point = currentPosition.get();
    // With no point to go to, the routine is used to ask the manager again after the usual delay.
    if (!point) {
        if (!changingPoint) StartRoutine(_ChangePoint());
        return;
    }
    const engine::Vec2 own = Position2D(gameObject()), target = Position2D(*point);
    // Without takeRotationPoints height is ignored: from (0, 0) a point at (0.05, 3) is 0.05 away
    // and counts as reached under the default maxDistance of 0.1. With it the full distance is
    // used, and the enemy still has about 3 to go.
    distance = takeRotationPoints ? engine::Vec2::Distance(own, target) : std::fabs(target.x - own.x);
    EnemyBehaviour* enemy = enemyBehaviour();
    if (enemyVision && Touches(enemyVision) && enemy) enemy->StateFinished();
    // Called for its reports to the enemy; the answer counts in StateCanBeExecuted().
    FallOrBlockCheck();
    if (distance > maxDistance) {
        direction = (target - own).Normalized();
        // A body is driven along x only and keeps its vertical velocity, while the transform
        // follows both axes of direction.
        engine::Rigidbody2D* rb = isUsingRigidbody ? GetComponent<engine::Rigidbody2D>() : nullptr;
        if (rb)
            rb->SetVelocity({speed * direction.x, rb->velocity().y});
        else
            transform().Translate(engine::Vec3(direction * (speed * deltaTime())));
        if (rotateZ && enemy) {
            const engine::Vec3 e = point->transform().eulerAngles();
            enemy->rotation.z = e.z;
            // The point's y turn is copied on a clear rise or drop, or when the point is turned to
            // 180. On level ground a point with y 0 leaves the facing alone.
            if (std::fabs(direction.y) > 0.2f || std::fabs(e.y - 180) < 0.01f) enemy->rotation.y = e.y;
        }
    } else if (!changingPoint) {
        StartRoutine(_ChangePoint());
    }
}

engine::Routine FollowWayPointsWalkingState::_ChangePoint() {
    // Raised before the wait, or each update spent at the point would start another change.
    changingPoint = true;
    co_await engine::Wait(delayBetwenPoints);
    if (WayPointsManager* points = wayPointsManager.get())
        currentPosition.Reset(ObjectOf(points->GetNextTransformPoint()));
    engine::Object* next = currentPosition.get();
    EnemyBehaviour* enemy = enemyBehaviour();
    if (lookAtPoint && enemy && next) {
        // A walker following turned points up a slope keeps its facing rather than looking at the sky.
        const bool walkerOnSlope = !canFly && takeRotationPoints &&
                                   std::fabs(next->transform().position().y - transform().position().y) > 0.2f;
        if (walkerOnSlope)
            enemy->targetToLook.Reset();
        else if (!(!canFly && takeRotationPoints && !LooksRight(*next)))
            enemy->SetLookAt(next);
    }
    // Cleared last, once the new point is in place, so updates cannot start a change for the old
    // one.
    changingPoint = false;
}

void FollowWayPointsWalkingState::OnExitState() {
    // Keeps the patrol's last velocity from pushing the enemy on after the state ends.
    if (isUsingRigidbody)
        if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({0, 0});
}

void FollowWayPointsWalkingState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("fallChecker", fallChecker);
    f("blockChecker", blockChecker);
    f("activationDelay", activationDelay);
    f("delayBetwenPoints", delayBetwenPoints);
    f("speed", speed);
    f("rotateZ", rotateZ);
    f("wayPointsManager", wayPointsManager);
    f("enemyVision", enemyVision);
    f("direction", direction);
    f("distance", distance);
    f("currentPosition", currentPosition);
    f("maxDistance", maxDistance);
    f("lookAtPoint", lookAtPoint);
    f("takeRotationPoints", takeRotationPoints);
    f("canFly", canFly);
    f("randomPoints", randomPoints);
    f("changingPoint", changingPoint);
    f("isUsingRigidbody", isUsingRigidbody);
}

}  // namespace AI::States
