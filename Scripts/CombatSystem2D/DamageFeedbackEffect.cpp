/*
 * Drives a renderer's flash amount from three routines: one flash, a timed blink and an endless
 * blink. The two blinks share playBlinkEffect, which keeps their loops going, refuses a timed
 * blink while it is set, and ends them once StopBlinkDamageEffect clears it.
 */
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(DamageFeedbackEffect, "DamageFeedbackEffect")

namespace {
constexpr const char* kFlashAmount = "_FlashAmount";
}

void DamageFeedbackEffect::Awake() { renderer = GetComponent<engine::Renderer>(); }

// A hidden sprite (a teleporting enemy's, say) shows no flash: nothing is started, and no flag is
// left set that would refuse the blinks after it reappears.
void DamageFeedbackEffect::PlayDamageEffect() {
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(_PlayDamageEffect());
}

void DamageFeedbackEffect::PlayBlinkDamageEffect() {
    if (!gameObject().activeInHierarchy()) return;
    playBlinkEffect = true;
    // Ends a timed blink or single flash still running, which would otherwise write the same flash
    // amount alongside this one.
    StopAllRoutines();
    StartRoutine(_EndlessBlinkDamageEffect());
}

void DamageFeedbackEffect::PlayBlinkDamageEffect(float time) {
    if (playBlinkEffect || !gameObject().activeInHierarchy()) return;
    playBlinkEffect = true;
    StartRoutine(_BlinkDamageEffect(time));
}

void DamageFeedbackEffect::StopBlinkDamageEffect() {
    playBlinkEffect = false;
    SetFlash(0);
}

engine::Routine DamageFeedbackEffect::_PlayDamageEffect() {
    SetFlash(1);
    co_await engine::Wait(0.3f);
    SetFlash(0);
}

engine::Routine DamageFeedbackEffect::_BlinkDamageEffect(float time) {
    float elapsed = 0;
    while (true) {
        if (!playBlinkEffect) {
            StopBlinkDamageEffect();
            co_return;
        }
        // With the default amounts a wave of 0.6 shows 0.6 and a wave of -0.6 shows 0.5, so the
        // negative half holds a steady half flash.
        float v = Wave() * maxAmount;
        SetFlash(v < 0 ? minAmount : v);
        float dt = world().time().deltaTime;
        // For a time of 1 and steps of 0.25, the fifth step reaches 1.25 and clears the flag; the
        // sixth sets the flash to 0.
        elapsed += dt;
        // Cleared now, noticed on the next step: the last step resets the flash.
        if (elapsed > time) playBlinkEffect = false;
        co_await engine::Wait(dt);
    }
}

engine::Routine DamageFeedbackEffect::_EndlessBlinkDamageEffect() {
    while (playBlinkEffect) {
        float v = Wave();
        SetFlash(v < 0 ? minAmount : v);
        co_await engine::NextFrame();
    }
}

float DamageFeedbackEffect::Wave() const {
    // A blinkSpeed of 10 repeats about every 0.63 s of world time.
    return static_cast<float>(std::cos(world().time().time * static_cast<double>(blinkSpeed)));
}

void DamageFeedbackEffect::SetFlash(float amount) {
    if (renderer) renderer->SetFloat(kFlashAmount, amount);
}

void DamageFeedbackEffect::Fields(engine::FieldVisitor& f) {
    f("blinkSpeed", blinkSpeed);
    f("maxAmount", maxAmount);
    f("minAmount", minAmount);
}
