/*
 * Sets readyToLoad when a collider tagged Player leaves the trigger. No method here resets it, so
 * it stays set after the first exit.
 */
#include "Scripts/World/RoomPortal.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/World/RoomPlayerCheck.h"

ENGINE_REGISTER_COMPONENT(RoomPortal, "RoomPortal")

void RoomPortal::OnTriggerExit2D(const engine::Collision2D& collision) {
    if (collision.CompareTag("Player")) readyToLoad = true;
}

void RoomPortal::Fields(engine::FieldVisitor& f) {
    f("roomPlayerCheckA", roomPlayerCheckA);
    f("roomPlayerCheckB", roomPlayerCheckB);
    f("portalColor", portalColor);
    f("readyToLoad", readyToLoad);
}
