#pragma once
// A heart: falls to the ground and heals an IHeartPickUp that takes it.
#include "Engine/Core/Handle.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/Pickups/PickUpGameObject.h"

class HeartPickUp : public PickUpGameObject {
public:
    engine::LayerMask groundLayerMask;
    engine::Handle<engine::Rigidbody2D> rigidbody2D;
    int healthPoints = 2;

    void OnCollisionLayer(int layer) override;
    void ObjectWasPickedUp(engine::Object& owner) override;

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};
