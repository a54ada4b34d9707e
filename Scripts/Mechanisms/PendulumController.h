#pragma once
// A swinging blade: once the target has come within its activation circle it
// swings for good, on the world clock, so pendulums that share omega and phi
// swing in step.
#include "Engine/Core/Component.h"
#include "Scripts/CombatSystem2D/TagId.h"

class PendulumController : public engine::Component {
public:
    float angle0 = 45;  // amplitude, degrees
    float omega = 2;    // radians per second
    float phi = 0;      // radians
    TagId targetTag = TagId::Player;
    bool active = true;
    float radiusActivation = 10;

    void Awake() override;
    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& f) override;
};
