#pragma once
// Lets weapons break a power-up provider: on the provider's object, it takes the
// hit through the damage contract and passes it on. A provider that goes when
// broken breaks once, however many blows land in its last frame.
#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"

namespace CombatSystem2D {

class ProviderHitRelay : public engine::Component, public IDamageReporter {
public:
    engine::AudioClipRef breakSfx;  // optional
    bool broken = false;

    void TakeDamage(int damagePoints) override;
    void Die() override { TakeDamage(0); }

    void Fields(engine::FieldVisitor& f) override;
};

}  // namespace CombatSystem2D
