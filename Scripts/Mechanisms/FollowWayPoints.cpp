/*
 * Moves its object from point to point, with the active flag deciding whether Update does
 * anything. Arrival takes the next point and clears active; WaitBetweenPoints sets it again after
 * the pause, or, for an externally started run whose loop has closed, the next Activate does.
 * Points guards each use of the manager, so a missing or empty one stops the movement.
 */
#include "Scripts/Mechanisms/FollowWayPoints.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Mechanisms/MoveTowards.h"
#include "Scripts/Mechanisms/WayPointsManager.h"

ENGINE_REGISTER_COMPONENT(FollowWayPoints, "FollowWayPoints")

WayPointsManager* FollowWayPoints::Points() {
    WayPointsManager* points = wayPointsManager.get();
    if (points && points->PointCount() > 0) return points;
    // Update may come here again after each Activate, so the flag keeps the error to one line per
    // component.
    if (!reported_) {
        reported_ = true;
        engine::Log::Error(
            "FollowWayPoints on '" + name() +
            (points ? "': its way points '" + points->name() + "' have no points" : "': no way points to follow") +
            "; it stays where it is");
    }
    return nullptr;
}

void FollowWayPoints::Awake() {
    // Nothing is fetched here for an externally started follower: its first point is taken in
    // Activate.
    if (activateExternaly) return;
    WayPointsManager* points = Points();
    if (!points) return;
    currentPosition = points->GetNextPoint();
    StartRoutine(ActivateAfterDelay());
}

engine::Routine FollowWayPoints::ActivateAfterDelay() {
    co_await engine::Wait(activationDelay);
    active = true;
}

void FollowWayPoints::Activate() {
    WayPointsManager* points = Points();
    if (!points) return;
    currentPosition = points->GetNextPoint();
    active = true;
}

void FollowWayPoints::Update() {
    if (!active) return;
    WayPointsManager* points = Points();
    if (!points) {
        active = false;
        return;
    }
    const engine::Vec3 at = transform().position();
    // Measured in x and y only, so a difference in depth cannot keep it from arriving. At 0.1 or
    // less it counts as arrived and is not moved onto the exact point.
    if (engine::Vec2::Distance(at.xy(), currentPosition) > kArrival) {
        transform().SetPosition(MoveTowards(at, currentPosition, speed * world().time().deltaTime));
        return;
    }
    currentPosition = points->GetNextPoint();
    // Without this, Update would run on through the pause, heading for the next point at once.
    active = false;
    // Only an external run stops at the end of the loop; one that started on its own falls through
    // to the pause and keeps circling.
    if (points->LoopClosed() && activateExternaly) {
        points->Restart();  // waits for the next Activate()
        return;
    }
    StartRoutine(WaitBetweenPoints());
}

engine::Routine FollowWayPoints::WaitBetweenPoints() {
    co_await engine::Wait(delayBetwenPoints);
    active = true;
}

void FollowWayPoints::Fields(engine::FieldVisitor& f) {
    f("activateExternaly", activateExternaly);
    f("activationDelay", activationDelay);
    f("delayBetwenPoints", delayBetwenPoints);
    f("speed", speed);
    f("wayPointsManager", wayPointsManager);
    f("currentPosition", currentPosition);
    f("active", active);
}
