#pragma once
// Base of the level's pickups (coins, score collectables, hearts): who may take
// it, a grace period after it appears, the sound, and its removal once taken.
// Trigger contacts only; each kind says what landing and being taken mean.
#include <memory>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/SpriteRef.h"
#include "Scripts/CombatSystem2D/TagId.h"

namespace engine {
class Collider2D;
class Object;
class Rigidbody2D;
}  // namespace engine

class PickUpGameObject : public engine::Component {
public:
    TagId tagId = TagId::Player;  // who may collect it
    engine::AudioClipRef pickUpSfx;
    // At creation: how long it cannot be collected; later: the wait between collection and removal.
    float destroyDelay = 0;
    bool powerUpWasTaken = false;
    bool powerUpCanBeTaken = true;
    engine::SpriteRef uiIcon;
    int amount = 3;
    engine::Handle<engine::Collider2D> collider2D;

    virtual void OnCollisionLayer(int layer) { (void)layer; }
    virtual void ObjectWasPickedUp(engine::Object& owner) = 0;

    const std::shared_ptr<const engine::Sprite>& GetUIIcon() const { return uiIcon.sprite(); }
    int GetAmount() const { return amount; }

    // Run by each kind at creation: the own collider, then the grace period when there is one.
    void InitializeComponent();
    // The contact rule: too early, the wrong tag or already taken changes nothing.
    void Collides(engine::Object& other, int otherLayer);

    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    engine::Routine _GracePeriod(float seconds);
    // A falling pickup that reaches the ground stays put and goes the moment it is taken.
    void Land(engine::Rigidbody2D* body);
};
