#pragma once
// Plain contact damage (spikes, enemy bodies, trap blades): hurts, or kills
// outright, whatever touches it with a listed tag.
#include <vector>

#include "Engine/Core/Component.h"
#include "Scripts/CombatSystem2D/TagId.h"

class DamageDeliver : public engine::Component {
public:
    std::vector<TagId> targetTags{TagId::Player};
    bool forceDie = false;
    int damagePoints = 1;

    // Once per listed tag that matches, so a tag listed twice hurts twice.
    void ApplyDamage(engine::Object& target);

    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;
};
