/*
 * Answers a particle's move casts and gravity queries from the world's physics, looked up anew on
 * each call. A cast that meets nothing countable returns false and leaves the caller's hit as it
 * was; otherwise the one chosen raycast result is copied into it.
 */
#include "Engine/Render/ParticleSystem.h"

#include <vector>

#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace engine {

namespace {

bool Fill(const RaycastHit2D& h, ParticleHit& out) {
    Collider2D* c = h.collider.get();
    if (!c) return false;
    out.point = h.point;
    out.normal = h.normal;
    out.fraction = h.fraction;
    out.collider = h.collider;
    out.object = &c->gameObject();
    return true;
}

}  // namespace

bool ParticleSystem::CastMove(Vec2 from, Vec2 to, std::uint32_t mask, bool hitTriggers, ParticleHit& hit) {
    PhysicsWorld* physics = world_.FindSystem<PhysicsWorld>();
    if (!physics || mask == 0) return false;
    const Vec2 move = to - from;
    const float length = move.Length();
    // A particle all but standing still has no usable ray direction, so it hits nothing, even
    // inside a collider.
    if (length < 1e-7f) return false;
    // The common case is one cast; only a trigger in the way needs the whole list.
    RaycastHit2D first = physics->Raycast(from, move, length, mask);
    if (!first) return false;
    if (hitTriggers || !first.collider->isTrigger()) return Fill(first, hit);
    std::vector<RaycastHit2D> all;
    physics->RaycastAll(from, move, length, mask, all);
    // With a trigger at 0.2 of the move and a wall at 0.6, the trigger is passed over and the wall
    // fills the hit.
    for (const RaycastHit2D& h : all)
        if (h.collider && !h.collider->isTrigger()) return Fill(h, hit);
    return false;
}

Vec2 ParticleSystem::gravity() {
    PhysicsWorld* physics = world_.FindSystem<PhysicsWorld>();
    return physics ? physics->gravity() : PhysicsSettings::project().gravity;
}

}  // namespace engine
