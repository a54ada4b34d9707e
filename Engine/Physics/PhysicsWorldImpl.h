#pragma once
// Internal to Engine/Physics: the records behind PhysicsWorld. Only the physics sources include
// this file; it is the one header that brings in Box2D, which the rest of the engine never sees.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace engine::detail {

struct ColliderRec;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

struct BodyRec {
    b2Body* body = nullptr;
    Handle<Object> object;
    Handle<Rigidbody2D> rigidbody;  // empty for the static body of a lone collider
    std::uint64_t objectId = 0;
    std::vector<ColliderRec*> colliders;
    b2Vec2 prePos{0, 0};  // pose before the step, to tell a ride on a moving parent
    float preAngle = 0;
};

struct ColliderRec {
    Handle<Collider2D> collider;
    Handle<Object> object;
    std::uint32_t id = 0;  // stable while enabled; contact pairs are keyed by it
    std::uint64_t objectId = 0;
    int layer = 0;
    BodyRec* body = nullptr;
    std::unique_ptr<BodyRec> ownBody;  // the static body when no Rigidbody2D is above
    std::vector<b2Fixture*> fixtures;
    std::vector<int32> staticProxies;  // in the static index, one per fixture, when on a static body
    int countedLayer = -1;             // the layer its fixtures count as moving on, or -1
    float pose[6] = {};  // the shape's placement in its body's frame, to notice when it changes
    bool pending = false;
};

// The physics records of one scene object.
struct ObjectRec {
    BodyRec* rigid = nullptr;
    std::vector<ColliderRec*> colliders;
};

struct PairSide {
    Handle<Collider2D> collider;
    Handle<Object> object;
    Handle<Rigidbody2D> rigidbody;
    std::string tag;
    int layer = 0;
};

// A pair of colliders that touched since the last delivery or was last delivered as touching.
struct PairState {
    int contacts = 0;        // touching Box2D contacts between the two
    bool overlap = false;    // found by our own scan of pairs Box2D never makes (no dynamic body)
    bool delivered = false;  // touching as far as the components know
    bool deliveredTrigger = false;
    bool trigger = false;
    bool queued = false;
    bool hasContact = false;
    std::uint32_t scanStamp = 0;
    PairSide side[2];        // [0] has the lower collider id
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};     // from side 0 towards side 1
};

class ContactFilter final : public b2ContactFilter {
public:
    explicit ContactFilter(PhysicsWorld::Impl& impl) : impl_(impl) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    PhysicsWorld::Impl& impl_;
};

class ContactListener final : public b2ContactListener {
public:
    explicit ContactListener(PhysicsWorld::Impl& impl) : impl_(impl) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    PhysicsWorld::Impl& impl_;
};

// Exact overlap of two shapes: the polygon skin Box2D keeps for stacking does not count.
bool ExactOverlap(const b2Shape* a, int32 ia, const b2Transform& xa, const b2Shape* b, int32 ib, const b2Transform& xb);

// One of a collider's shapes, placed in its body's frame.
using PlacedShape = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

inline ColliderRec* RecOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderRec*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace engine::detail

namespace engine {

struct PhysicsWorld::Impl {
    explicit Impl(World& w);

    World& world;
    PhysicsSettings settings;
    b2World b2;
    detail::ContactFilter filter;
    detail::ContactListener listener;

    std::unordered_map<std::uint32_t, std::unique_ptr<detail::ColliderRec>> colliders;
    std::vector<std::unique_ptr<detail::BodyRec>> bodies;  // of Rigidbody2D components
    std::unordered_map<std::uint64_t, detail::ObjectRec> objects;  // by object id
    std::vector<std::uint32_t> pending;  // collider ids to (re)attach and build
    std::uint32_t nextColliderId = 1;
    bool writingBack = false;

    // The shapes of static bodies in an index of their own: a query whose layers hold nothing
    // that moves searches only it, never the crowd of moving bodies in the Box2D broad-phase.
    b2DynamicTree staticIndex;
    int movingOnLayer[32] = {};   // fixtures of dynamic and kinematic bodies, by layer
    std::uint32_t movingLayers = 0;  // the layers with any
    std::vector<detail::PlacedShape> shapeScratch;

    std::unordered_map<std::uint64_t, detail::PairState> pairs;
    std::vector<std::uint64_t> queue;        // pairs that changed since the last delivery
    std::vector<std::uint64_t> overlapKeys;  // pairs our scan found last step
    std::uint32_t scanStamp = 0;

    // Bodies and fixtures (PhysicsBodies.cpp).
    void Sync();
    void MarkPending(detail::ColliderRec& c);
    detail::BodyRec* ResolveRigid(Object& o);
    void Build(detail::ColliderRec& c);
    void DestroyFixtures(detail::ColliderRec& c);
    void CreateFixtures(detail::ColliderRec& c);
    void ApplyMass(detail::BodyRec& b);
    void Teleport(detail::BodyRec& b);
    void IndexFixtures(detail::ColliderRec& c);
    void UnindexFixtures(detail::ColliderRec& c);
    void CountMoving(int layer, int delta);
    void Detach(detail::ColliderRec& c);
    void RefreshCollider(detail::ColliderRec& c);
    void SavePrePoses();
    void WriteBack();

    // Contacts (PhysicsContacts.cpp).
    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
        return a < b ? (std::uint64_t(a) << 32 | b) : (std::uint64_t(b) << 32 | a);
    }
    detail::PairState& Pair(detail::ColliderRec& a, detail::ColliderRec& b, std::uint64_t& key);
    void Queue(std::uint64_t key, detail::PairState& p);
    void ScanStaticTriggers();
    void Deliver();

    // Queries (PhysicsQueries.cpp).
    bool InMask(const b2Fixture* f, std::uint32_t mask) const;
};

}  // namespace engine
