#pragma once
// Small helpers the states share: an optional probe's touch, a 2D position.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Hero/LayerChecker.h"

namespace AI::States {

// A missing probe never touches.
inline bool Touches(const engine::Handle<LayerChecker>& probe) {
    LayerChecker* p = probe.get();
    return p && p->isTouching();
}

inline engine::Vec2 Position2D(const engine::Object& o) {
    const engine::Vec3 p = o.transform().position();
    return {p.x, p.y};
}

// Euler y of 0: the facing read from the right axis, so angles read back as 359.99 still count.
inline bool LooksRight(const engine::Object& o) { return o.transform().right().x > 0; }

}  // namespace AI::States
