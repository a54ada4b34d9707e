#pragma once
// A short-lived damage area: it hurts each matching thing once per contact enter
// (a target that stays inside is not hurt again every frame) and goes after its time.
#include <string>
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Serialization/Fields.h"

class ExplosionController : public engine::Component {
public:
    engine::AudioClipRef initSfx;
    float autoDesactivateDelay = 1;
    engine::LayerMask targetDamageLayerMask;
    std::vector<std::string> targetDamageTags;
    int targetDamageOptions = 0;  // kept for authors; nothing reads it
    int damagePoints = 10;
    bool autoDesactivateRunning = false;

    // Gone at once.
    void Disable();

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(const engine::Collision2D& c) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void Hit(const engine::Collision2D& c, bool trigger);
    engine::Routine AutoDesactivate();
};
