#pragma once
// Blinks a tile map and/or a sprite by alpha (bosses, hazards). A new blink
// request never stops or refuses one that runs.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"

namespace engine {
class SpriteRenderer;
class TileMap;
}  // namespace engine

class AlphaBlinkEffect : public engine::Component {
public:
    float maxAmount = 1;
    float minAmount = 0.5f;
    float blinkSpeed = 10;
    engine::Handle<engine::TileMap> tilemapRenderer;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    bool playBlinkEffect = false;
    float aliveDuration = 0.4f;  // seconds of the automatic blink
    bool autoActivate = false;
    engine::Color color = engine::Color::White();  // written back with the current alpha

    void PlayDamageEffect();
    // Endless: runs until StopBlinkEffect (or another call) clears playBlinkEffect.
    void PlayBlinkEffect();
    void PlayBlinkEffect(float duration);
    void StopBlinkEffect();
    void BecomeInvisible();
    void BecomeVisible();

    void Awake() override;
    void OnEnable() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    float BlinkValue() const;
    void Apply(float alpha);
    engine::Routine TimedBlink(float duration);
    engine::Routine EndlessBlink();
    engine::Routine DamageEffect();
};
