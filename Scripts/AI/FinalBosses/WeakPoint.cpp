/*
 * Turns a hit on this component into a blink and a damage call on another object, found through
 * targetDamage.
 */
#include "Scripts/AI/FinalBosses/WeakPoint.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/IWeakPointReporter.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"

ENGINE_REGISTER_COMPONENT(WeakPoint, "WeakPoint")

void WeakPoint::TakeDamage(int damagePoints) {
    // The blink comes before the target checks, so a hit shows even when there is nobody to pass
    // the damage to.
    if (DamageFeedbackEffect* blink = damageFeedbackEffect.get()) blink->PlayBlinkDamageEffect(0.2f);
    engine::Object* target = targetDamage.get();
    if (!target) return;
    if (auto* boss = target->GetComponent<IWeakPointReporter>()) boss->TakeDamageFromWeakPoint(damagePoints);
}

void WeakPoint::Fields(engine::FieldVisitor& f) {
    f("damageFeedbackEffect", damageFeedbackEffect);
    f("targetDamage", targetDamage);
}
