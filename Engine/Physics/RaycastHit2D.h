#pragma once
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Physics/Collider2D.h"

namespace engine {

// The result of a ray cast. Empty (false) when nothing was hit.
struct RaycastHit2D {
    Handle<Collider2D> collider;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
    float fraction = 0;  // distance / the ray's length

    explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace engine
