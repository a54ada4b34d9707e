/*
 * Awake takes the starting height from the object's own y scale and starts Grow, which raises it
 * to maxGrowScaleY and then books the object's destruction aliveDuration later.
 */
#include "Scripts/CombatSystem2D/FireEffect.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(FireEffect, "FireEffect")

void FireEffect::Awake() {
    currentScaleY = transform().localScale().y;
    StartRoutine(Grow());
}

engine::Routine FireEffect::Grow() {
    // A flame already at full height skips the growth.
    while (currentScaleY < maxGrowScaleY) {
        const float dt = world().time().deltaTime;
        currentScaleY += growSpeed * dt;
        // x and z are set to 1 on each step, whatever scale they had before.
        transform().SetLocalScale({1, currentScaleY, 1});
        co_await engine::Wait(dt * growDeltaDuration);
    }
    world().Destroy(&gameObject(), aliveDuration);
}

void FireEffect::Fields(engine::FieldVisitor& f) {
    f("growSpeed", growSpeed);
    f("maxGrowScaleY", maxGrowScaleY);
    f("aliveDuration", aliveDuration);
    f("growDeltaDuration", growDeltaDuration);
}
