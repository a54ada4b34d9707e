/*
 * A contact with a ground layer lands the heart, and one that passes the checks in
 * pickups::Collect gives healthPoints to the collector's IHeartPickUp.
 */
#include "Scripts/CombatSystem2D/Pickups/HeartPickUp.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/CombatSystem2D/Pickups/IHeartPickUp.h"

ENGINE_REGISTER_COMPONENT(HeartPickUp, "HeartPickUp")

void HeartPickUp::Awake() {
    // Reads the configured destroyDelay as the grace period, so it has to run before the field is
    // set to 0.2.
    InitializeComponent();
    destroyDelay = 0.2f;
    rigidbody2D = GetComponent<engine::Rigidbody2D>();
}

void HeartPickUp::OnCollisionLayer(int layer) {
    if (groundLayerMask.Contains(layer)) Land(rigidbody2D.get());
}

void HeartPickUp::ObjectWasPickedUp(engine::Object& owner) {
    // A collector without the interface gets nothing, but the heart is used up all the same.
    if (auto* receiver = owner.GetComponent<IHeartPickUp>()) receiver->ReceiveHealth(healthPoints);
}

void HeartPickUp::Fields(engine::FieldVisitor& f) {
    PickUpGameObject::Fields(f);
    f("groundLayerMask", groundLayerMask);
    f("rigidbody2D", rigidbody2D);
    f("healthPoints", healthPoints);
}
