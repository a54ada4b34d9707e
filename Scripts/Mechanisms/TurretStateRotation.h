#pragma once
// One leg of a half-moon turret: the aim point it turns to, how it gets there,
// how long it dwells, and whether the laser burns on the way.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"

struct TurretStateRotation {
    engine::Handle<engine::Object> target;
    float delayDuration = 0;
    float aceleration = 0.1f;  // added to the turning rate each frame up to `speed`
    float speed = 1;
    bool active = false;  // laser on while heading for this state

    void Fields(engine::FieldVisitor& f) {
        f("target", target);
        f("delayDuration", delayDuration);
        f("aceleration", aceleration);
        f("speed", speed);
        f("active", active);
    }
};
