#pragma once
// A position as a saved scene object keeps it: three floats, built from a
// vector and given back as one.
#include "Engine/Core/Math.h"

struct SerializableVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    SerializableVector3() = default;
    SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit SerializableVector3(engine::Vec3 v) : x(v.x), y(v.y), z(v.z) {}
    engine::Vec3 ToVector3() const { return {x, y, z}; }

    bool operator==(const SerializableVector3&) const = default;
};
