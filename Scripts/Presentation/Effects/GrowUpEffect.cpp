/*
 * Flattens the object to zero height, then raises its y scale step by step in a routine started by
 * the first enable.
 */
#include "Scripts/Presentation/Effects/GrowUpEffect.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(GrowUpEffect, "GrowUpEffect")

void GrowUpEffect::OnEnable() {
    if (grown_) return;
    // Stays set for good, so enabling the object again does not replay the growth.
    grown_ = true;
    StartRoutine(Grow());
}

void GrowUpEffect::Fields(engine::FieldVisitor& f) {
    f("maxScaleY", maxScaleY);
    f("delta", delta);
    f("delay", delay);
}

// The last step may pass maxScaleY: the art is drawn for that overshoot.
engine::Routine GrowUpEffect::Grow() {
    engine::Vec3 scale = transform().localScale();
    scale.y = 0;
    transform().SetLocalScale(scale);
    while (scale.y < maxScaleY) {
        // Read afresh so that x and z changes made during the wait survive. With the defaults y
        // goes 0.23, 0.46, 0.69, 0.92, 1.15, then the loop ends.
        scale = transform().localScale();
        scale.y += delta;
        transform().SetLocalScale(scale);
        co_await engine::Wait(delay);
    }
}
