#pragma once
// The hero's sword: a trigger volume on a child of the hero, shut except during
// an attack window. While open it hurts what it touches that carries the
// target tag, once per entry into the volume.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Engine/Physics/Collider2D.h"
#include "Scripts/CombatSystem2D/TagId.h"

namespace engine {
class Object;
}

class SwordController : public engine::Component {
public:
    int damagePoints = 10;
    TagId targetTag = TagId::Enemy;
    engine::Handle<engine::Collider2D> collider2D;  // the hit volume; this object's own when not set
    engine::AudioClipRef weaponSfx;                 // optional: the swing
    engine::AudioClipRef damageSfx;                 // optional: a touch

    // Plays the swing and opens the volume after `delay` for `attackDuration` seconds. A second
    // attack runs its own window beside the first; whichever closes first closes it for both.
    void Attack(float delay, float attackDuration);
    engine::Routine _Attack(float delay, float attackDuration);

    // Hurts `target` when it carries the target tag (the touch sound plays either way).
    void ApplyDamage(engine::Object& target);
    bool hitVolumeOpen() const;

    void Awake() override;
    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    // The creation step: find the volume and shut it.
    void CloseHitVolume();
    void SetHitVolume(bool open);
};
