#pragma once
// One side-to-side (or bottom-to-top) extent of a room or of the camera's view.
#include "Engine/Serialization/Fields.h"

struct BoundaryRange {
    float min = 0;
    float max = 0;

    void Fields(engine::FieldVisitor& f) {
        f("min", min);
        f("max", max);
    }
};
