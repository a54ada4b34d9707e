#pragma once
// A score collectable: one of its sprites, drawn at creation, worth 1000 points
// per place in the list; taken by an ICollectablePickUp, with the points rising
// from where it lay.
#include <vector>

#include "Engine/Core/Handle.h"
#include "Engine/Resources/TemplateRef.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/Pickups/PickUpGameObject.h"

class CollectablePickUp : public PickUpGameObject {
public:
    engine::LayerMask groundLayerMask;
    engine::Handle<engine::Rigidbody2D> rigidbody2D;
    std::vector<engine::SpriteRef> collectableSprites;
    engine::TemplateRef floatingTextPrefab;  // a FloatingTextController
    int scorePoints = 0;

    void OnCollisionLayer(int layer) override;
    void ObjectWasPickedUp(engine::Object& owner) override;

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};
