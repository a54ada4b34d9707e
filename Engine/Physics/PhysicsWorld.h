#pragma once
// The 2D physics world, one per engine World (world.GetSystem<PhysicsWorld>()). It keeps a body for
// every Rigidbody2D and for every collider with no body above it, steps them at the fixed step,
// writes the poses back to the objects and then delivers the contact events of the step.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld : public System {
public:
    static constexpr std::uint32_t kAllLayers = PhysicsSettings::kAllLayers;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- settings (a new world starts from PhysicsSettings::project()) --------------
    const PhysicsSettings& settings() const;
    void SetSettings(const PhysicsSettings& settings);
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    // --- queries: they see triggers, and every move and layer change made so far ------
    // The nearest hit; a collider that holds the origin is hit at distance 0.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, std::uint32_t mask = kAllLayers);
    // Every collider along the ray, nearest first; returns how many.
    int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask, std::vector<RaycastHit2D>& out);
    // The overlap queries return the collider nearest the query's centre; the "All" forms fill `out`
    // nearest first. The pointers are for the current call only.
    Collider2D* OverlapPoint(Vec2 point, std::uint32_t mask = kAllLayers);
    int OverlapPointAll(Vec2 point, std::uint32_t mask, std::vector<Collider2D*>& out);
    Collider2D* OverlapCircle(Vec2 center, float radius, std::uint32_t mask = kAllLayers);
    int OverlapCircleAll(Vec2 center, float radius, std::uint32_t mask, std::vector<Collider2D*>& out);
    // `size` is the full extent; `angle` in degrees.
    Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, std::uint32_t mask = kAllLayers);
    int OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::uint32_t mask, std::vector<Collider2D*>& out);
    // The box between two opposite corners.
    Collider2D* OverlapArea(Vec2 cornerA, Vec2 cornerB, std::uint32_t mask = kAllLayers);
    int OverlapAreaAll(Vec2 cornerA, Vec2 cornerB, std::uint32_t mask, std::vector<Collider2D*>& out);

    // Brings pending colliders and bodies up to date (done before every step and query).
    void Sync();
    // Bodies in the world, static ones of lone colliders included; for tests and tools.
    std::size_t bodyCount() const;

    // --- frame hooks -------------------------------------------------------------------
    void PhysicsStep(World& world, float dt) override;
    void TransformsChanged(World& world, const std::vector<Object*>& moved) override;
    void LayerChanged(World& world, Object& object) override;
    void ObjectRemoved(World& world, Object& object) override;

    struct Impl;

private:
    friend class Rigidbody2D;
    friend class Collider2D;

    // Called by the physics components.
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void BodySettingsChanged(Rigidbody2D& rb);  // type, mass, rotation lock, drag, gravity scale
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void ColliderChanged(Collider2D& c);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
