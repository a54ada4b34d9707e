/*
 * Raises a flag when a collider tagged Player leaves the trigger; it stays up until
 * ResetDoorChecker, which RoomDoor calls late in its sequence.
 */
#include "Scripts/World/RoomDoorPlayerChecker.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(RoomDoorPlayerChecker, "RoomDoorPlayerChecker")

void RoomDoorPlayerChecker::OnTriggerExit2D(const engine::Collision2D& collision) {
    if (collision.CompareTag("Player")) wasActivated = true;
}

void RoomDoorPlayerChecker::Fields(engine::FieldVisitor& f) { f("wasActivated", wasActivated); }
