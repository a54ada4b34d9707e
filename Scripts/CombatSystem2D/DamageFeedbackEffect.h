#pragma once
// The hit flash receivers play when hurt: drives "_FlashAmount" of the
// renderer on this object (0 normal, 1 fully flashed), once, for a while, or
// until told to stop. Asked while its object is hidden, it does nothing.
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/Renderer.h"

class DamageFeedbackEffect : public engine::Component {
public:
    float blinkSpeed = 10;
    float maxAmount = 1;
    float minAmount = 0.5f;
    engine::Handle<engine::Renderer> renderer;
    bool playBlinkEffect = false;

    // One flash of 0.3 s.
    void PlayDamageEffect();
    // Endless: replaces whatever blink runs.
    void PlayBlinkDamageEffect();
    // For `time` seconds; ignored while any blink runs.
    void PlayBlinkDamageEffect(float time);
    void StopBlinkDamageEffect();

    void Awake() override;
    // Deactivation ends the routines; without this the flag would stay set and refuse every later blink.
    void OnDisable() override { StopBlinkDamageEffect(); }
    void Fields(engine::FieldVisitor& f) override;

    engine::Routine _PlayDamageEffect();
    engine::Routine _BlinkDamageEffect(float time);
    engine::Routine _EndlessBlinkDamageEffect();

private:
    void SetFlash(float amount);
    // The blink wave at the world clock's time.
    float Wave() const;
};
