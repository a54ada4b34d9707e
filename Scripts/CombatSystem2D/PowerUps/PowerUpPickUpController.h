#pragma once
// A power-up lying in the level (or dropped by a provider): falls until it
// meets the ground, and hands its holder template, uses and time to the
// IPowerUpOwner that takes it.
#include "Engine/Core/Handle.h"
#include "Engine/Resources/TemplateRef.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/PowerUps/PickUpGameObject.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpId.h"

namespace engine {
class Rigidbody2D;
}

namespace CombatSystem2D {

class PowerUpPickUpController : public PickUpGameObject {
public:
    static constexpr float kTakenDelay = 0.12f;

    PowerUpId powerUpId = PowerUpId::None;
    engine::TemplateRef powerUpGameObject;  // a PowerUpHolderGameObject
    engine::LayerMask groundLayerMask;
    engine::Handle<engine::Rigidbody2D> _rigidbody2D;
    int powerUpDuration = -1;  // seconds; -1: no time limit

    PowerUpId GetPowerUpId() const { return powerUpId; }
    int GetDuration() const { return powerUpDuration; }

    void OnCollisionLayer(int layer) override;
    void ObjectWasPickedUp(engine::Object& owner) override;

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;
};

}  // namespace CombatSystem2D
