#pragma once
// A child hit box that forwards its hits and contacts to the parent object's
// IChildCollisionReporter (a boss with several vulnerable parts, say).
#include "Engine/Core/Component.h"
#include "Scripts/CombatSystem2D/IChildCollisionReporter.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"

class ChildCollision : public engine::Component, public IDamageReporter {
public:
    engine::Handle<IChildCollisionReporter> collisionReporter;  // on the parent, found at creation

    void TakeDamage(int damagePoints) override;
    void Die() override {}

    void Awake() override;
    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void OnTriggerExit2D(const engine::Collision2D& c) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;
};
