/*
 * Every hit, a kill included, goes through TakeDamage, which updates the counters and then shows
 * the result, so the totals and the display stay in agreement.
 */
#include "Scripts/Mechanisms/TrainingTarget.h"

#include <string>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/Presentation/Effects/AlphaBlinkEffect.h"
#include "Scripts/Presentation/Effects/FloatingTextController.h"

ENGINE_REGISTER_COMPONENT(TrainingTarget, "TrainingTarget")

void TrainingTarget::TakeDamage(int damagePoints) {
    ++hitCount;
    // Hits of 10 and 5 followed by a kill give hitCount 3, damageTaken 15 and lastDamage 0.
    damageTaken += damagePoints;
    lastDamage = damagePoints;
    ShowHit(damagePoints);
}

void TrainingTarget::Die() { TakeDamage(0); }

void TrainingTarget::ResetCount() {
    hitCount = 0;
    damageTaken = 0;
    lastDamage = 0;
}

void TrainingTarget::ShowHit(int damagePoints) {
    if (DamageFeedbackEffect* flash = damageFeedbackEffect.get()) flash->PlayDamageEffect();
    if (AlphaBlinkEffect* blink = alphaBlinkEffect.get()) blink->PlayDamageEffect();
    // The effects are played before this test, so a target without a template still flashes.
    if (!hitNumberPrefab) return;
    const engine::Vec3 at = transform().position() + engine::Vec3(hitNumberOffset);
    // With the default offset, a target at (4, 1) gets its number at (4, 2.8), with z set to 0.
    engine::Object* number = engine::Instantiate(world(), hitNumberPrefab, {at.x, at.y, 0});
    if (!number) return;  // the reason is logged by Instantiate
    // A template without the text component still appears, but its text is not set.
    if (auto* text = number->GetComponentInChildren<FloatingTextController>(true))
        text->UpdateText(std::to_string(damagePoints));
}

void TrainingTarget::Fields(engine::FieldVisitor& f) {
    f("damageFeedbackEffect", damageFeedbackEffect);
    f("alphaBlinkEffect", alphaBlinkEffect);
    f("hitNumberPrefab", hitNumberPrefab);
    f("hitNumberOffset", hitNumberOffset);
    f("hitCount", hitCount);
    f("damageTaken", damageTaken);
    f("lastDamage", lastDamage);
}
