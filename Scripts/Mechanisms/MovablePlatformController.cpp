/*
 * Starts the way-point follower on the first enabling and, on request, makes the platform passable
 * by disabling its collider for kPassThroughTime.
 */
#include "Scripts/Mechanisms/MovablePlatformController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Mechanisms/FollowWayPointsController.h"

ENGINE_REGISTER_COMPONENT(MovablePlatformController, "MovablePlatformController")

void MovablePlatformController::OnEnable() {
    // Later enablings leave the follower alone, so a journey under way is not started again from
    // here.
    if (firstEnabled_) return;
    firstEnabled_ = true;
    if (FollowWayPointsController* follower = followWayPointsController.get()) follower->StartMove();
}

void MovablePlatformController::DesactiveActive() { StartRoutine(_DesactiveActive()); }

engine::Routine MovablePlatformController::_DesactiveActive() {
    // Held as a handle and resolved again after the wait, because the collider may be gone by
    // then.
    engine::Handle<engine::Collider2D> solid = GetComponent<engine::Collider2D>();
    if (engine::Collider2D* c = solid.get()) c->SetEnabled(false);
    co_await engine::Wait(kPassThroughTime);
    if (engine::Collider2D* c = solid.get()) c->SetEnabled(true);
}

void MovablePlatformController::Fields(engine::FieldVisitor& f) {
    f("followWayPointsController", followWayPointsController);
    f("targetTag", targetTag);
}
