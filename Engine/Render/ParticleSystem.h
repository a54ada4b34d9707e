#pragma once
// The physics side of the particle emitters: a particle's move cast against the colliders, and the
// gravity particles fall by. It lives apart from the emitter so that the emitter's file includes no
// physics header, and finds the physics world without making one: with no physics world there is
// nothing to hit.
#include <cstdint>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/World.h"

namespace engine {

class Collider2D;

struct ParticleHit {
    Vec2 point;
    Vec2 normal;
    float fraction = 0;  // of the move, 0 at its start
    Handle<Collider2D> collider;
    Handle<Object> object;  // the collider's object
};

class ParticleSystem : public System {
public:
    explicit ParticleSystem(World& world) : world_(world) {}

    // The nearest collider in `mask` met by the move from `from` to `to`. Triggers count only
    // with `hitTriggers`; a collider holding `from` is met at once.
    bool CastMove(Vec2 from, Vec2 to, std::uint32_t mask, bool hitTriggers, ParticleHit& hit);
    // The physics world's gravity, or the project's while no physics world exists.
    Vec2 gravity();

private:
    World& world_;
};

}  // namespace engine
