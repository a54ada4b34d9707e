#pragma once
// Base of the combat pickups (power-ups and the gold a provider drops): who may
// take it, a random number of uses drawn at creation, a grace period, the
// sound, and its removal once taken. Trigger and solid contacts alike.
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
class Random;
}  // namespace engine

namespace CombatSystem2D {

class PickUpGameObject : public engine::Component {
public:
    TagId tagId = TagId::Player;
    engine::AudioClipRef pickUpSfx;
    // At creation: how long it cannot be collected; later: the wait between collection and removal.
    float destroyDelay = 0;
    bool powerUpWasTaken = false;
    bool powerUpCanBeTaken = true;
    engine::SpriteRef uiIcon;
    int maxAmount = 7;  // exclusive bound of the drawn uses; negative: unlimited uses
    int amount = 10;    // replaced at creation
    engine::Handle<engine::Collider2D> _collider2D;

    virtual void OnCollisionLayer(int layer) { (void)layer; }
    virtual void ObjectWasPickedUp(engine::Object& owner) = 0;

    const std::shared_ptr<const engine::Sprite>& GetUIIcon() const { return uiIcon.sprite(); }
    int GetAmount() const { return amount; }

    // The uses for `maxAmount`: -1 when negative, else a whole number from 2 to maxAmount - 1
    // (2 when that range is empty).
    static int DrawAmount(engine::Random& random, int maxAmount);
    // Run by each kind at creation: the uses, the own collider, then the grace period.
    void InitializeComponent();
    // The contact rule: too early, the wrong tag or already taken changes nothing.
    void Collides(engine::Object& other, int otherLayer);

    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    engine::Routine _GracePeriod(float seconds);
};

}  // namespace CombatSystem2D
