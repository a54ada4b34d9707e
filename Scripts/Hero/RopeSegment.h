#pragma once
// One simulated point of a swinging rope: where it is and where it was a step ago.
#include "Engine/Core/Math.h"

struct RopeSegment {
    engine::Vec2 posNow{};
    engine::Vec2 posOld{};
    explicit RopeSegment(engine::Vec2 at = {}) : posNow(at), posOld(at) {}
};
