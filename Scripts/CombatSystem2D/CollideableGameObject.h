#pragma once
// Base of every self-moving damage body (projectiles, spells, summons): it
// hurts whatever matching thing it touches, on every contact, and leaves it to
// its subclass (through the hooks) to stop, disable or remove itself.
#include <string>
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Resources/TemplateRef.h"
#include "Engine/Serialization/Fields.h"

struct ContactTarget;

class CollideableGameObject : public engine::Component {
public:
    engine::TemplateRef impactEffect;  // copied here on every hit
    engine::AudioClipRef initialSfx;   // each time the object is enabled
    engine::AudioClipRef impactSfx;
    int damagePoints = 10;
    engine::LayerMask targetLayerMask;
    std::vector<std::string> targetTags;
    bool appliedDamage = false;  // after the first hit
    bool hitted = false;         // at the start of every hit
    bool canApplyDamage = true;

    // Launchers hand their targets and damage to every object they make. The list is copied.
    void InitializeComponent(const std::vector<std::string>& tags, engine::LayerMask mask, int points);
    void SetDamagePoints(int points) { damagePoints = points; }
    void ApplyDamage(engine::Object& target);

    void OnEnable() override;
    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;

protected:
    virtual void OnTargetHit() = 0;
    virtual void OnBeginApplyDamage() {}
    virtual void OnEndApplyDamage() {}
    virtual void OnEndTargetHit() {}

private:
    void Contact(const ContactTarget& contact);
    // Off and on again, so a target still inside counts as a fresh contact.
    void ReenableOwnCollider();
};
