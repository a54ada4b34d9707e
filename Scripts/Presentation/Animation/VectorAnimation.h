#pragma once
// A 2D vector as animation content writes it.
#include "Engine/Core/Math.h"
#include "Engine/Serialization/Fields.h"

struct VectorAnimation {
    float x = 0;
    float y = 0;

    engine::Vec2 ToVector2() const { return {x, y}; }
    void Fields(engine::FieldVisitor& f) {
        f("x", x);
        f("y", y);
    }
};
