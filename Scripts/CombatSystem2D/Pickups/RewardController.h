#pragma once
// A coin: thrown out of a chest or a dying enemy, slowed to a stop soon after it
// first touches something, collectable after 0.4 s, worth one gold to the hero.
#include "Engine/Core/Routine.h"
#include "Scripts/CombatSystem2D/Pickups/PickUpGameObject.h"

class RewardController : public PickUpGameObject {
public:
    static constexpr float kGraceSeconds = 0.4f;
    bool stopped = false;

    void OnCollisionLayer(int layer) override;
    void ObjectWasPickedUp(engine::Object& owner) override;

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine _Stop();
};
