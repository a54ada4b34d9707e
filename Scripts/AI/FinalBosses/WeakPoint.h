#pragma once
// A spot of a boss that takes the hits: it blinks and passes the damage on to
// the boss's IWeakPointReporter (which takes it even when direct hits do nothing).
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Scripts/CombatSystem2D/IDamageReporter.h"

class DamageFeedbackEffect;

class WeakPoint : public engine::Component, public IDamageReporter {
public:
    engine::Handle<DamageFeedbackEffect> damageFeedbackEffect;
    engine::Handle<engine::Object> targetDamage;

    void TakeDamage(int damagePoints) override;
    void Die() override {}
    void Fields(engine::FieldVisitor& f) override;
};
