#pragma once
// A range a snake part could move in; kept for level data.
#include "Engine/Serialization/Fields.h"

struct SnakeMovementRange {
    float min = 0;
    float max = 0;

    void Fields(engine::FieldVisitor& f) {
        f("min", min);
        f("max", max);
    }
};
