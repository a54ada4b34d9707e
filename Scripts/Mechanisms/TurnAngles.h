#pragma once
// Turning about the screen axis: the shortest way from one angle to another,
// and the spherical step of a 2D rotation (which is a plain step along that
// shortest arc).
#include <cmath>

#include "Engine/Core/Math.h"

namespace mechanisms {

// From `from` to `to` the short way, in (-180, 180].
inline float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// The rotation `t` (clamped to 0..1) of the way from `from` to `to`.
inline float SlerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * engine::Clamp01(t); }

// The angle of a direction, in degrees.
inline float AngleOf(engine::Vec2 d) { return std::atan2(d.y, d.x) * engine::kRad2Deg; }

}  // namespace mechanisms
