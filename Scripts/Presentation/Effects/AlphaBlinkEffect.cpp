/*
 * Blinks a sprite or tile map by rewriting the alpha of one stored colour. Awake picks up the
 * renderers and the colour, the Play methods set playBlinkEffect and start a routine, and that
 * routine applies a new alpha each frame until the flag is cleared. Stopping, hiding and showing
 * clear the flag and set a final alpha; the damage effect runs without the flag.
 */
#include "Scripts/Presentation/Effects/AlphaBlinkEffect.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TileMap.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(AlphaBlinkEffect, "AlphaBlinkEffect")

void AlphaBlinkEffect::Awake() {
    // Both may be present; the sprite's colour wins.
    if (auto* map = GetComponent<engine::TileMap>()) {
        tilemapRenderer = map;
        color = map->color();
    }
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        spriteRenderer = sprite;
        color = sprite->color();
    }
}

// Creation enables the component too, so this one place covers "at creation"
// and "each time enabled" without starting two blinks at once.
void AlphaBlinkEffect::OnEnable() {
    if (autoActivate) PlayBlinkEffect(aliveDuration);
}

void AlphaBlinkEffect::Fields(engine::FieldVisitor& f) {
    f("maxAmount", maxAmount);
    f("minAmount", minAmount);
    f("blinkSpeed", blinkSpeed);
    f("tilemapRenderer", tilemapRenderer);
    f("spriteRenderer", spriteRenderer);
    f("playBlinkEffect", playBlinkEffect);
    f("aliveDuration", aliveDuration);
    f("autoActivate", autoActivate);
    f("color", color);
}

float AlphaBlinkEffect::BlinkValue() const {
    // The wave follows world time, not the start of the blink. With maxAmount 0.8, a cosine of 0.5
    // gives 0.4, while -0.5 gives minAmount, so the negative half of the wave is held flat.
    float v = std::cos(static_cast<float>(world().time().time) * blinkSpeed) * maxAmount;
    return v < 0 ? minAmount : v;
}

// Only alpha changes; the rest of the stored colour goes to both renderers, so if both exist they
// end up with the same colour.
void AlphaBlinkEffect::Apply(float alpha) {
    color.a = alpha;
    if (auto* map = tilemapRenderer.get()) map->SetColor(color);
    if (auto* sprite = spriteRenderer.get()) sprite->SetColor(color);
}

void AlphaBlinkEffect::PlayDamageEffect() { StartRoutine(DamageEffect()); }

void AlphaBlinkEffect::PlayBlinkEffect() {
    // Set before the routine starts, because its loop runs only while this is true.
    playBlinkEffect = true;
    StartRoutine(EndlessBlink());
}

void AlphaBlinkEffect::PlayBlinkEffect(float duration) {
    playBlinkEffect = true;
    StartRoutine(TimedBlink(duration));
}

void AlphaBlinkEffect::StopBlinkEffect() {
    playBlinkEffect = false;
    Apply(1);
}

void AlphaBlinkEffect::BecomeInvisible() {
    playBlinkEffect = false;
    Apply(0);
}

void AlphaBlinkEffect::BecomeVisible() {
    playBlinkEffect = false;
    Apply(1);
}

engine::Routine AlphaBlinkEffect::TimedBlink(float duration) {
    float elapsed = 0;
    while (playBlinkEffect) {
        Apply(BlinkValue());
        elapsed += world().time().deltaTime;
        // The test is strictly greater: with a duration of 1 and frames of 0.25, the fourth frame
        // reaches 1.0 and continues, and the fifth ends it. A duration of 0 still shows one blink
        // frame.
        if (elapsed > duration) playBlinkEffect = false;
        co_await engine::NextFrame();
    }
    StopBlinkEffect();  // a timed blink always ends opaque
}

// Sets no final alpha itself; whichever method clears the flag has already applied one.
engine::Routine AlphaBlinkEffect::EndlessBlink() {
    while (playBlinkEffect) {
        Apply(BlinkValue());
        co_await engine::NextFrame();
    }
}

engine::Routine AlphaBlinkEffect::DamageEffect() {
    Apply(0);
    co_await engine::Wait(0.3f);
    Apply(1);
}
