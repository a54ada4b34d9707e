#pragma once
// A range of seconds from which a wait is drawn uniformly.
#include "Engine/Core/Random.h"
#include "Engine/Serialization/Fields.h"

struct WaitRange {
    float min = 1;
    float max = 2;

    float Draw(engine::Random& random) const { return random.Range(min, max); }

    void Fields(engine::FieldVisitor& f) {
        f("min", min);
        f("max", max);
    }
};
