/*
 * Moves its object towards currentPoint while active, and on arrival starts ChangePoint, which
 * waits and then picks the next point. The reachedTarget flag hands control between the two:
 * Update sets it on arrival and stands still until ChangePoint clears it. The first point and
 * hasPoints_ are settled at the first enabling, before Update can move anything.
 */
#include "Scripts/Mechanisms/FollowWayPointsController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Mechanisms/MoveTowards.h"
#include "Scripts/Mechanisms/WayPointManager.h"

ENGINE_REGISTER_COMPONENT(FollowWayPointsController, "FollowWayPointsController")

void FollowWayPointsController::OnEnable() {
    // Enabling again must not take another point, or the follower would skip one each time.
    if (firstEnabled_) return;
    firstEnabled_ = true;
    WayPointManager* points = wayPointManager.get();
    hasPoints_ = points && points->PointCount() > 0;
    if (!hasPoints_) {
        engine::Log::Error(
            "FollowWayPointsController on '" + name() +
            (points ? "': its way points '" + points->name() + "' have no points" : "': no way points to follow") +
            "; it stays where it is");
        return;
    }
    currentPoint = points->GetNextPoint();
}

void FollowWayPointsController::Update() {
    if (!active || !hasPoints_) return;
    const engine::Vec3 at = transform().position();
    if (engine::Vec2::Distance(at.xy(), currentPoint) > kArrival) {
        if (!reachedTarget) transform().SetPosition(MoveTowards(at, currentPoint, speed * world().time().deltaTime));
    } else if (!reachedTarget) {
        // Set before the routine starts; otherwise every frame spent within 0.1 of the point would
        // start another ChangePoint.
        reachedTarget = true;
        StartRoutine(ChangePoint());
    }
}

engine::Routine FollowWayPointsController::ChangePoint() {
    co_await engine::Wait(delayChangePoint);
    // The manager is looked up again after the wait, as it may be gone by then; in that case the
    // old point stays. The wait does not look at active, so a pause runs out even while the
    // follower is stopped.
    if (WayPointManager* points = wayPointManager.get()) currentPoint = points->GetNextPoint();
    reachedTarget = false;
}

void FollowWayPointsController::Fields(engine::FieldVisitor& f) {
    f("wayPointManager", wayPointManager);
    f("currentPoint", currentPoint);
    f("speed", speed);
    f("delayChangePoint", delayChangePoint);
    f("active", active);
    f("reachedTarget", reachedTarget);
}
