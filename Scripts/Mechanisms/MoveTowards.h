#pragma once
// The movers' step: towards a point by at most `step`, ending on the point
// rather than past it, so a fast mover never overshoots its arrival window.
// z is kept.
#include "Engine/Core/Math.h"

inline engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec2 to, float step) {
    const engine::Vec2 d = to - from.xy();
    const float length = d.Length();
    if (length <= step || length <= 0) return {to.x, to.y, from.z};
    const engine::Vec2 next = from.xy() + d * (step / length);
    return {next.x, next.y, from.z};
}
