#pragma once
// A dummy for the training floor: it takes every hit, never dies, counts the
// hits and the points, and shows each hit with a flash and, when it has a
// number template (a FloatingTextController), the points rising above it.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Resources/TemplateRef.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"

class AlphaBlinkEffect;
class DamageFeedbackEffect;

class TrainingTarget : public engine::Component, public IDamageReporter {
public:
    engine::Handle<DamageFeedbackEffect> damageFeedbackEffect;  // optional: the hit flash
    engine::Handle<AlphaBlinkEffect> alphaBlinkEffect;          // optional: a blink as well
    engine::TemplateRef hitNumberPrefab;                        // optional: the rising number
    engine::Vec2 hitNumberOffset{0, 1.8f};                      // from the target's position
    int hitCount = 0;
    int damageTaken = 0;  // points summed over every hit
    int lastDamage = 0;

    void TakeDamage(int damagePoints) override;
    // A dummy does not die: a kill counts as a hit of no points.
    void Die() override;
    void ResetCount();

    void Fields(engine::FieldVisitor& f) override;

private:
    void ShowHit(int damagePoints);
};
