// Ray and overlap queries. Each first hands out the moves made so far this frame and builds pending
// colliders, so a query sees the scene as the game left it a moment ago.
#include <algorithm>
#include <cmath>

#include "Engine/Physics/PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

namespace {

// One matched collider during a query. The record is borrowed from the world, so an entry is only
// good until colliders are added or removed; the scratch buffers refill it on each query.
struct Found {
    ColliderRec* rec;
    float key;  // distance to the query's centre, or the ray fraction
};

// Equal keys fall back to the collider id, so the order does not depend on how the tree was
// walked. Ids are handed out counting up, so the collider added earlier wins a tie.
void SortFound(std::vector<Found>& found) {
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.key != b.key ? a.key < b.key : a.rec->id < b.rec->id;
    });
}

// A collider can own several fixtures, and the world may report one fixture once per child. All of
// them fold into one entry that keeps the smallest key: 0.5 followed by 0.2 leaves a single entry
// at 0.2.
void Keep(std::vector<Found>& found, ColliderRec* rec, float key) {
    for (Found& f : found)
        if (f.rec == rec) {
            f.key = std::min(f.key, key);
            return;
        }
    found.push_back({rec, key});
}

// Measures from a zero-radius circle placed at the point to one child of the shape. The result is
// 0 when the point lies inside.
float DistanceTo(const b2Shape* s, int32 child, const b2Transform& xf, b2Vec2 point) {
    b2CircleShape dot;
    dot.m_radius = 0;
    b2DistanceInput in;
    in.proxyA.Set(s, child);
    in.proxyB.Set(&dot, 0);
    in.transformA = xf;
    in.transformB.Set(point, 0);
    // Leaves the shapes' radii out, so a polygon's skin does not shorten the distance. A circle is
    // then only its centre, which is why its radius is taken off below: radius 1 seen from 3 away
    // gives 2, and from 0.4 away gives -0.6, clamped to 0.
    in.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as its starting simplex, so the count must be 0 before the first
    // call.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    float r = s->GetType() == b2Shape::e_circle ? s->m_radius : 0;
    return std::max(0.0f, out.distance - r);
}

// Every collider in `mask` whose shape overlaps `shape` (or holds `point` when shape is null).
class OverlapQuery : public b2QueryCallback {
public:
    OverlapQuery(const PhysicsWorld::Impl& impl, std::uint32_t mask, const b2Shape* shape, b2Vec2 center,
                 std::vector<Found>& found)
        : found(found), impl_(impl), mask_(mask), shape_(shape), center_(center) {
        // Query shapes are built in world coordinates already, so they need no transform of their
        // own.
        xf_.SetIdentity();
    }
    // The tree only compares bounding boxes, so each candidate gets an exact test here. Returning
    // true keeps the search going, for rejected fixtures as well, since every overlap has to be
    // collected before sorting.
    bool ReportFixture(b2Fixture* f) override {
        if (!impl_.InMask(f, mask_)) return true;
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            // Without a shape this is a point test. Box2D's edge and chain shapes have no inside
            // and always answer false to TestPoint, so a point query never finds them.
            bool hit = shape_ ? ExactOverlap(shape_, 0, xf_, f->GetShape(), i, xf) : f->GetShape()->TestPoint(xf, center_);
            if (hit) {
                Keep(found, RecOf(f), DistanceTo(f->GetShape(), i, xf, center_));
                break;
            }
        }
        return true;
    }
    // The static index hands out proxies, each holding its fixture.
    bool QueryCallback(int32 proxy) { return ReportFixture(static_cast<b2Fixture*>(staticIndex->GetUserData(proxy))); }
    std::vector<Found>& found;
    // Must be set before the query is passed to the static index, because QueryCallback reads it.
    // It stays null when the Box2D world is searched, which calls ReportFixture directly.
    const b2DynamicTree* staticIndex = nullptr;

private:
    const PhysicsWorld::Impl& impl_;
    std::uint32_t mask_;
    const b2Shape* shape_;
    b2Vec2 center_;
    b2Transform xf_;
};

// A query whose layers hold only static shapes searches the static index alone.
bool StaticOnly(const PhysicsWorld::Impl& impl, std::uint32_t mask) { return (mask & impl.movingLayers) == 0; }

// Fills `found` nearest the centre first.
void Overlaps(PhysicsWorld::Impl& impl, std::uint32_t mask, const b2Shape* shape, b2Vec2 center,
              std::vector<Found>& found) {
    // The buffer is reused between queries and still holds the previous answer.
    found.clear();
    OverlapQuery q(impl, mask, shape, center, found);
    b2AABB box;
    if (shape) {
        b2Transform id;
        id.SetIdentity();
        shape->ComputeAABB(&box, id, 0);
    } else {
        // A point has no extent, so it gets a box 0.0002 wide to search the tree with. TestPoint
        // still decides with the exact point.
        box.lowerBound = center - b2Vec2(1e-4f, 1e-4f);
        box.upperBound = center + b2Vec2(1e-4f, 1e-4f);
    }
    // With mask 0x300 and movingLayers 0x400 the two share no bit, so the static index is enough.
    // One shared bit sends the query to the whole Box2D world.
    if (StaticOnly(impl, mask)) {
        q.staticIndex = &impl.staticIndex;
        impl.staticIndex.Query(&q, box);
    } else {
        impl.b2.QueryAABB(&q, box);
    }
    SortFound(found);
}

// Relies on Overlaps having sorted the list, so that the front entry is the nearest.
Collider2D* First(const std::vector<Found>& found) { return found.empty() ? nullptr : found[0].rec->collider.get(); }

// Replaces whatever `out` held and keeps the sorted order. Entries whose collider is gone are left
// out, so the count returned is that of `out`, not of `found`.
int Fill(const std::vector<Found>& found, std::vector<Collider2D*>& out) {
    out.clear();
    for (const Found& f : found)
        if (Collider2D* c = f.rec->collider.get()) out.push_back(c);
    return static_cast<int>(out.size());
}

// Size is the full extent and may be negative. Half extents are kept at 0.0001 or more because
// Box2D cannot use a polygon without area: size (2, 0) becomes half extents 1 and 0.0001.
b2PolygonShape Box(Vec2 center, Vec2 size, float angle) {
    b2PolygonShape box;
    float hx = std::max(std::fabs(size.x) * 0.5f, 1e-4f), hy = std::max(std::fabs(size.y) * 0.5f, 1e-4f);
    box.SetAsBox(hx, hy, ToB2(center), angle * kDeg2Rad);
    // Drops the skin radius Box2D gives polygons, so the box tests at its stated size.
    box.m_radius = 0;
    return box;
}

struct RayHit {
    ColliderRec* rec;
    b2Vec2 point, normal;
    float fraction;
};

// Buffers the queries reuse, so asking the world something allocates nothing once they have grown.
struct Scratch {
    // These are separate because CastRay holds `inside` and `hits` at the same time, and the
    // single-result overlaps hold `colliders` while the inner call fills `found`.
    std::vector<Found> found, inside;
    std::vector<RayHit> hits;
    std::vector<RaycastHit2D> rayHits;
    std::vector<Collider2D*> colliders;
};

// One set per thread. A reference taken from here is overwritten by the next query of the same
// kind on that thread, so results must be copied out before returning.
Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

class RayQuery : public b2RayCastCallback {
public:
    RayQuery(const PhysicsWorld::Impl& impl, std::uint32_t mask, bool all, std::vector<RayHit>& hits)
        : hits(hits), impl_(impl), mask_(mask), all_(all) {
        hits.clear();
    }
    // The return value steers Box2D: -1 ignores the fixture, the fraction clips the ray there so
    // that farther shapes are dropped, and 1 keeps the full length. Nearest-only casts clip; "all"
    // casts must not, or they would lose the hits behind the first.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!impl_.InMask(f, mask_)) return -1;  // not there: the ray goes on unclipped
        ColliderRec* rec = RecOf(f);
        for (RayHit& h : hits)
            if (h.rec == rec) {
                if (fraction < h.fraction) h = {rec, point, normal, fraction};
                return all_ ? 1 : fraction;
            }
        hits.push_back({rec, point, normal, fraction});
        return all_ ? 1 : fraction;
    }
    // From the static index: the fixture's nearest child hit, as the Box2D world reports it.
    float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
        b2Fixture* f = static_cast<b2Fixture*>(staticIndex->GetUserData(proxy));
        if (!impl_.InMask(f, mask_)) return -1;
        b2RayCastOutput best{{0, 0}, 0};
        bool any = false;
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2RayCastOutput out;
            if (f->RayCast(&out, input, i) && (!any || out.fraction < best.fraction)) {
                best = out;
                any = true;
            }
        }
        // A miss hands back the current limit, which leaves any earlier clipping in place.
        if (!any) return input.maxFraction;
        // Turns the fraction into a position: from (0, 0) to (10, 0), fraction 0.25 gives (2.5,
        // 0).
        b2Vec2 point = (1.0f - best.fraction) * input.p1 + best.fraction * input.p2;
        return ReportFixture(f, point, best.normal, best.fraction);
    }
    std::vector<RayHit>& hits;
    const b2DynamicTree* staticIndex = nullptr;

private:
    const PhysicsWorld::Impl& impl_;
    std::uint32_t mask_;
    bool all_;
};

// Shared by Raycast and RaycastAll: colliders holding the origin first, at distance 0, then the
// ray's hits nearest first.
void CastRay(PhysicsWorld::Impl& impl, Vec2 origin, Vec2 direction, float distance, std::uint32_t mask, bool all,
             std::vector<RaycastHit2D>& out) {
    out.clear();
    float len = direction.Length();
    // A direction without length, or a NaN or negative distance, gives an empty result. Distance 0
    // passes and still finds the colliders holding the origin.
    if (len < 1e-12f || std::isnan(distance) || distance < 0) return;
    // With unit length, fraction times maxDist is a world distance however long the caller's
    // direction was: 0.25 of 8 is 2.
    Vec2 dir = direction / len;
    float maxDist = std::isfinite(distance) ? distance : 1e5f;  // "no limit" is a long way in a room-sized world
    Scratch& s = scratch();
    std::vector<Found>& inside = s.inside;
    // Box2D's ray test reports no hit for a circle or polygon the ray starts inside, so those
    // colliders are found by a point query first.
    Overlaps(impl, mask, nullptr, ToB2(origin), inside);
    for (const Found& f : inside) {
        RaycastHit2D h;
        h.collider = f.rec->collider;
        h.point = origin;
        // There is no surface hit here, so the normal points back along the ray.
        h.normal = -dir;
        out.push_back(h);
        if (!all) return;
    }
    if (maxDist <= 0) return;
    RayQuery q(impl, mask, all, s.hits);
    const b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + dir * maxDist);
    if (StaticOnly(impl, mask)) {
        q.staticIndex = &impl.staticIndex;
        b2RayCastInput input;
        input.p1 = p1;
        input.p2 = p2;
        input.maxFraction = 1;
        impl.staticIndex.RayCast(&q, input);
    } else {
        impl.b2.RayCast(&q, p1, p2);
    }
    // Hits arrive in tree order, and even a clipped cast can collect several before it reaches the
    // nearest.
    std::sort(q.hits.begin(), q.hits.end(), [](const auto& a, const auto& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.rec->id < b.rec->id;
    });
    for (const auto& hit : q.hits) {
        // A collider with several shapes can hold the origin in one and be hit in another. It is
        // already in `out`, so it is not listed twice.
        if (std::any_of(inside.begin(), inside.end(), [&](const Found& f) { return f.rec == hit.rec; })) continue;
        RaycastHit2D h;
        h.collider = hit.rec->collider;
        h.point = FromB2(hit.point);
        h.normal = FromB2(hit.normal);
        h.fraction = hit.fraction;
        h.distance = hit.fraction * maxDist;
        out.push_back(h);
        if (!all) return;
    }
}

}  // namespace

// The range check comes before the shift, because shifting by a negative count or by 32 and more
// is undefined. With mask 0x300, layer 8 passes and layer 10 does not.
bool PhysicsWorld::Impl::InMask(const b2Fixture* f, std::uint32_t mask) const {
    const ColliderRec* r = RecOf(f);
    return r && r->layer >= 0 && r->layer < 32 && ((mask >> r->layer) & 1u) && r->collider;
}

// Moves are delivered before Sync, the same order PhysicsStep uses, so pending colliders are built
// against the bodies' new poses. A miss returns a default RaycastHit2D.
RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
    impl_->world.DeliverTransformChanges();
    impl_->Sync();
    std::vector<RaycastHit2D>& hits = scratch().rayHits;
    CastRay(*impl_, origin, direction, distance, mask, false, hits);
    return hits.empty() ? RaycastHit2D{} : hits[0];
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask,
                             std::vector<RaycastHit2D>& out) {
    impl_->world.DeliverTransformChanges();
    impl_->Sync();
    // Writes straight into the caller's vector. CastRay clears it first, so rejected input returns
    // 0 and leaves no old hits.
    CastRay(*impl_, origin, direction, distance, mask, true, out);
    return static_cast<int>(out.size());
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, std::uint32_t mask) {
    impl_->world.DeliverTransformChanges();
    impl_->Sync();
    std::vector<Found>& found = scratch().found;
    Overlaps(*impl_, mask, nullptr, ToB2(point), found);
    return First(found);
}

int PhysicsWorld::OverlapPointAll(Vec2 point, std::uint32_t mask, std::vector<Collider2D*>& out) {
    impl_->world.DeliverTransformChanges();
    impl_->Sync();
    std::vector<Found>& found = scratch().found;
    Overlaps(*impl_, mask, nullptr, ToB2(point), found);
    return Fill(found, out);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::uint32_t mask) {
    std::vector<Collider2D*>& out = scratch().colliders;
    OverlapCircleAll(center, radius, mask, out);
    return out.empty() ? nullptr : out[0];
}

int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, std::uint32_t mask, std::vector<Collider2D*>& out) {
    impl_->world.DeliverTransformChanges();
    impl_->Sync();
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    // A negative radius counts as 0.
    circle.m_radius = std::max(radius, 0.0f);
    std::vector<Found>& found = scratch().found;
    Overlaps(*impl_, mask, &circle, ToB2(center), found);
    return Fill(found, out);
}

Collider2D* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angle, std::uint32_t mask) {
    std::vector<Collider2D*>& out = scratch().colliders;
    OverlapBoxAll(center, size, angle, mask, out);
    return out.empty() ? nullptr : out[0];
}

int PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::uint32_t mask,
                                std::vector<Collider2D*>& out) {
    impl_->world.DeliverTransformChanges();
    impl_->Sync();
    b2PolygonShape box = Box(center, size, angle);
    std::vector<Found>& found = scratch().found;
    Overlaps(*impl_, mask, &box, ToB2(center), found);
    return Fill(found, out);
}

Collider2D* PhysicsWorld::OverlapArea(Vec2 cornerA, Vec2 cornerB, std::uint32_t mask) {
    std::vector<Collider2D*>& out = scratch().colliders;
    OverlapAreaAll(cornerA, cornerB, mask, out);
    return out.empty() ? nullptr : out[0];
}

// The corners may come in any order and from either diagonal: (3, 1) and (1, 5) give centre (2, 3)
// and size (2, 4).
int PhysicsWorld::OverlapAreaAll(Vec2 cornerA, Vec2 cornerB, std::uint32_t mask, std::vector<Collider2D*>& out) {
    Vec2 center = (cornerA + cornerB) * 0.5f;
    Vec2 size{std::fabs(cornerB.x - cornerA.x), std::fabs(cornerB.y - cornerA.y)};
    return OverlapBoxAll(center, size, 0, mask, out);
}

}  // namespace engine
