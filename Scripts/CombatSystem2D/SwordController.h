#pragma once
// The hero's sword: a hit box (its own 2D collider) that is closed except
// during an attack, hurting objects with one tag.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Engine/Physics/Collider2D.h"
#include "Scripts/CombatSystem2D/TagId.h"

namespace CombatSystem2D {

class SwordController : public engine::Component {
public:
    int damagePoints = 10;
    TagId targetTag = TagId::Player;
    engine::Handle<engine::Collider2D> _collider2D;
    engine::AudioClipRef damageSfx;

    // Opens the hit box after `delay` for `attackDuration` seconds.
    void Attack(float delay, float attackDuration);
    void ApplyDamage(engine::Object& target);

    void Awake() override;
    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;

    engine::Routine _Attack(float delay, float attackDuration);

private:
    void FetchAndClose();
};

}  // namespace CombatSystem2D
