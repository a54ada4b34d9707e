/*
 * Turns a follower's active flag on when a collider with the chosen tag enters the trigger and off
 * when one leaves. The follower does the moving itself, in its own Update, and keeps its current
 * point while stopped, so a new entry carries on towards the same place.
 */
#include "Scripts/Mechanisms/FollowWayPointsActivator.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Mechanisms/FollowWayPointsController.h"

ENGINE_REGISTER_COMPONENT(FollowWayPointsActivator, "FollowWayPointsActivator")

void FollowWayPointsActivator::OnTriggerEnter2D(const engine::Collision2D& collision) {
    if (!TagIdMatches(tagActivator, collision.tag)) return;
    engine::Log::Info("ActivateFollow");
    if (FollowWayPointsController* follower = followWayPointsController.get()) follower->active = true;
}

void FollowWayPointsActivator::OnTriggerExit2D(const engine::Collision2D& collision) {
    // The same tag test as on entry, so others passing through do not stop the follower.
    if (!TagIdMatches(tagActivator, collision.tag)) return;
    if (FollowWayPointsController* follower = followWayPointsController.get()) follower->active = false;
}

void FollowWayPointsActivator::Fields(engine::FieldVisitor& f) {
    f("tagActivator", tagActivator);
    f("followWayPointsController", followWayPointsController);
}
