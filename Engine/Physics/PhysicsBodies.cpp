// Bodies and fixtures: where each collider's shapes go, baked into its body's frame, and keeping
// bodies and objects in step with each other.
#include <algorithm>
#include <cmath>
#include <variant>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

namespace {

// A position and an angle in radians, as Box2D's body definition and SetTransform take them. Scale
// and mirror have no place here; PlacementOf carries them into the shapes.
struct Pose2 {
    b2Vec2 p;
    float angle;
};

// A rigid 2D frame for the object. Facing left (a half turn about y) cannot be a 2D rotation: the
// angle becomes minus the z rotation and the mirror goes into the shapes.
Pose2 PoseOf(const Transform& t) {
    const Mat3& r = t.worldRotation();
    Vec3 pos = t.position();
    // The determinant of the 2D part is 1 for a plain z turn and -1 once a half turn about y is
    // mixed in. With m[0][0] = -0.87 and m[1][0] = 0.5 on a flipped object, the angle is
    // atan2(-0.5, 0.87), about minus 30 degrees.
    bool flipped = r.m[0][0] * r.m[1][1] - r.m[0][1] * r.m[1][0] < 0;
    float a = flipped ? std::atan2(-r.m[1][0], -r.m[0][0]) : std::atan2(r.m[1][0], r.m[0][0]);
    return {{pos.x, pos.y}, a};
}

// The same determinant test as in PoseOf. WriteBack uses it to turn a body angle back into a z
// rotation, so the two must agree.
bool IsFlipped(const Transform& t) {
    const Mat3& r = t.worldRotation();
    return r.m[0][0] * r.m[1][1] - r.m[0][1] * r.m[1][0] < 0;
}

// The collider object's linear part and position in the body's frame: the six numbers that place
// a local shape point in the body.
void PlacementOf(const Transform& t, const b2Body& body, float out[6]) {
    // The columns are turned back by the body's rotation, so whatever that rotation does not
    // account for, such as a mirror, stays in the six numbers. A collider that moves rigidly with
    // its body keeps the same numbers, which is what RefreshCollider tests.
    const Mat3& l = t.worldLinear();
    Vec3 p = t.position();
    const b2Transform& xf = body.GetTransform();
    b2Vec2 c0 = b2MulT(xf.q, b2Vec2(l.m[0][0], l.m[1][0]));
    b2Vec2 c1 = b2MulT(xf.q, b2Vec2(l.m[0][1], l.m[1][1]));
    b2Vec2 tr = b2MulT(xf.q, b2Vec2(p.x, p.y) - xf.p);
    out[0] = c0.x, out[1] = c0.y, out[2] = c1.x, out[3] = c1.y, out[4] = tr.x, out[5] = tr.y;
}

// Twice the signed area of the triangle o, a, b: positive when it runs counter-clockwise, zero
// when the three points lie on a line.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Shoelace sum, closed by the modulo and positive for counter-clockwise outlines. The square
// (0,0), (1,0), (1,1), (0,1) adds up 0 + 1 + 1 + 0 and is halved to 1.
float SignedArea(const std::vector<b2Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += b2Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

// Box2D welds points closer than half a slop and needs a real area; anything thinner is skipped
// rather than handed to it.
bool UsablePolygon(const std::vector<b2Vec2>& p) {
    if (p.size() < 3 || p.size() > b2_maxPolygonVertices) return false;
    // Half a slop, squared, because squared distances are compared. All pairs are tested and not
    // just neighbours, since Box2D welds across the whole point list.
    const float weld = 0.25f * b2_linearSlop * b2_linearSlop;
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = i + 1; j < p.size(); ++j)
            if (b2DistanceSquared(p[i], p[j]) < weld) return false;
    return std::fabs(SignedArea(p)) > b2_linearSlop * b2_linearSlop;
}

// Expects counter-clockwise order, where a negative turn is a dent. The small tolerance lets
// corners on a straight edge pass despite rounding.
bool Convex(const std::vector<b2Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -1e-7f) return false;
    return true;
}

// Cuts a counter-clockwise outline into pieces Box2D takes: convex ones of at most eight corners.
void ConvexPieces(std::vector<b2Vec2> p, std::vector<std::vector<b2Vec2>>& out) {
    if (Convex(p)) {
        if (p.size() <= b2_maxPolygonVertices) {
            out.push_back(std::move(p));
            return;
        }
        // A fan from the first corner, eight corners a piece.
        for (std::size_t start = 1; start + 1 < p.size(); start += b2_maxPolygonVertices - 2) {
            // p[0] is in each piece, and each start is the last corner of the piece before, so
            // neighbours share an edge and leave no gap. Ten corners give 0 with 1 to 7, then 0
            // with 7 to 9.
            std::vector<b2Vec2> piece{p[0]};
            for (std::size_t i = start; i < p.size() && piece.size() < b2_maxPolygonVertices; ++i) piece.push_back(p[i]);
            out.push_back(std::move(piece));
        }
        return;
    }
    // Concave: ear clipping into triangles.
    std::vector<std::size_t> idx(p.size());
    // Holds the corners not yet cut off, as indices into p, so cutting an ear removes one entry
    // and p stays as it is. An outline of n corners becomes n - 2 triangles if an ear is found
    // each time.
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    while (idx.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            std::size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            b2Vec2 a = p[ia], b = p[ib], c = p[ic];
            // A reflex or straight corner is no ear: its triangle would lie outside the outline or
            // have no area.
            if (Cross(a, b, c) <= 0) continue;
            bool inside = false;
            for (std::size_t k : idx) {
                if (k == ia || k == ib || k == ic) continue;
                // Points on the border count as inside too, so an ear is cut only where no other
                // remaining corner touches it.
                if (Cross(a, b, p[k]) >= 0 && Cross(b, c, p[k]) >= 0 && Cross(c, a, p[k]) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) return;  // a self-crossing outline: keep what was cut so far
    }
    out.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
}

}  // namespace

PhysicsWorld::Impl::Impl(World& w)
    : world(w), settings(PhysicsSettings::project()), b2(ToB2(settings.gravity)), filter(*this), listener(*this) {
    // Box2D keeps only the pointers, so filter and listener must live as long as b2 can call them.
    b2.SetContactFilter(&filter);
    b2.SetContactListener(&listener);
}

// Queues the id and not the record, so a collider removed before Sync is simply not found there.
// The flag keeps it from being queued twice.
void PhysicsWorld::Impl::MarkPending(ColliderRec& c) {
    if (c.pending) return;
    c.pending = true;
    pending.push_back(c.id);
}

void PhysicsWorld::Impl::Sync() {
    while (!pending.empty()) {
        // The list is taken away before building, so whatever is marked meanwhile lands in the
        // fresh list and gets its turn in the next round of the outer loop.
        auto ids = std::move(pending);
        pending.clear();
        for (std::uint32_t id : ids) {
            auto it = colliders.find(id);
            if (it == colliders.end() || !it->second->pending) continue;
            // Cleared before Build, so that a MarkPending during the build queues the collider
            // again instead of returning early.
            it->second->pending = false;
            Build(*it->second);
        }
    }
}

// The nearest body wins: the search starts at the object itself and climbs, so a collider on a
// child without a body joins its closest ancestor's. Null tells Build to use a static body for
// this collider alone.
BodyRec* PhysicsWorld::Impl::ResolveRigid(Object& o) {
    for (Object* p = &o; p; p = p->parent()) {
        auto it = objects.find(p->id());
        if (it != objects.end() && it->second.rigid) return it->second.rigid;
    }
    return nullptr;
}

// Only a shared body lists its colliders, so leaving an own body needs no unlisting. The fixtures
// must be gone already: once c.body is null DestroyFixtures cannot reach them, and the mass is
// worked out from what is left on the body.
void PhysicsWorld::Impl::Detach(ColliderRec& c) {
    if (c.body && c.body != c.ownBody.get()) {
        auto& list = c.body->colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        ApplyMass(*c.body);
    }
    c.body = nullptr;
}

void PhysicsWorld::Impl::Build(ColliderRec& c) {
    Object* o = c.object.get();
    if (!o) return;
    BodyRec* rigid = ResolveRigid(*o);
    // Must come before c.body changes, since fixtures can only be destroyed through the body that
    // holds them.
    DestroyFixtures(c);
    if (rigid) {
        if (c.body != rigid) {
            Detach(c);
            c.body = rigid;
            rigid->colliders.push_back(&c);
        }
        if (c.ownBody) {
            b2.DestroyBody(c.ownBody->body);
            c.ownBody.reset();
        }
    } else {
        if (c.body && c.body != c.ownBody.get()) Detach(c);
        // An own body that already exists is kept where it stands. CreateFixtures measures the
        // shapes against its present transform, so they land in the right place either way.
        if (!c.ownBody) {
            c.ownBody = std::make_unique<BodyRec>();
            c.ownBody->object = o;
            c.ownBody->objectId = o->id();
            Pose2 pose = PoseOf(o->transform());
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = pose.p;
            def.angle = pose.angle;
            c.ownBody->body = b2.CreateBody(&def);
        }
        c.body = c.ownBody.get();
    }
    CreateFixtures(c);
    // Adding a fixture makes Box2D work the mass out from densities again, so the component's mass
    // has to be put back. An own static body has no rigidbody set and skips this.
    if (c.body->rigidbody) ApplyMass(*c.body);
}

void PhysicsWorld::Impl::DestroyFixtures(ColliderRec& c) {
    UnindexFixtures(c);
    if (c.body && c.body->body)
        for (b2Fixture* f : c.fixtures) c.body->body->DestroyFixture(f);  // touching contacts end here
    c.fixtures.clear();
}

// Each layer's bit in movingLayers is set exactly while its fixture count is above zero. Layer 3
// going from 0 to 2 sets the bit worth 8, and taking 2 off clears it. Layers outside 0 to 31 have
// no bit and are ignored.
void PhysicsWorld::Impl::CountMoving(int layer, int delta) {
    if (layer < 0 || layer >= 32) return;
    movingOnLayer[layer] += delta;
    if (movingOnLayer[layer] > 0) movingLayers |= 1u << layer;
    else movingLayers &= ~(1u << layer);
}

// Static shapes go into the static index; the others count their layer as one that moves.
void PhysicsWorld::Impl::IndexFixtures(ColliderRec& c) {
    if (c.fixtures.empty() || !c.body || !c.body->body) return;
    const b2Body& body = *c.body->body;
    if (body.GetType() != b2_staticBody) {
        // Remembers the layer it was counted under, so UnindexFixtures takes the count off the
        // same one even if c.layer has changed by then.
        c.countedLayer = c.layer;
        CountMoving(c.layer, static_cast<int>(c.fixtures.size()));
        return;
    }
    for (b2Fixture* f : c.fixtures) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
        // The box of child 0 grows to cover the other children, so a fixture has one proxy however
        // many children its shape has.
        for (int32 i = 1; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB child;
            f->GetShape()->ComputeAABB(&child, body.GetTransform(), i);
            box.Combine(child);
        }
        c.staticProxies.push_back(staticIndex.CreateProxy(box, f));
    }
}

// Undoes whichever branch of IndexFixtures ran, and does nothing if neither did. c.fixtures must
// still hold the fixtures that were counted, so callers clear that list only afterwards.
void PhysicsWorld::Impl::UnindexFixtures(ColliderRec& c) {
    for (int32 id : c.staticProxies) staticIndex.DestroyProxy(id);
    c.staticProxies.clear();
    if (c.countedLayer >= 0) CountMoving(c.countedLayer, -static_cast<int>(c.fixtures.size()));
    c.countedLayer = -1;
}

namespace {

// The collider's shapes placed by `m` (its placement in the body's frame), as Box2D takes them.
void PlacedShapes(const Collider2D& col, const float m[6], std::vector<PlacedShape>& out) {
    out.clear();
    auto place = [m](Vec2 v) { return b2Vec2(m[0] * v.x + m[2] * v.y + m[4], m[1] * v.x + m[3] * v.y + m[5]); };
    // A Box2D circle cannot become an ellipse, so it takes the longer of the two axis scales:
    // radius 0.5 scaled by (2, 1) becomes 1.
    float scale = std::max(std::hypot(m[0], m[1]), std::hypot(m[2], m[3]));
    std::vector<ColliderShape> shapes;
    col.Shapes(shapes);
    for (const ColliderShape& s : shapes) {
        switch (s.kind) {
            case ColliderShape::Kind::Circle: {
                if (s.points.empty() || s.radius * scale <= b2_linearSlop * 0.5f) break;
                b2CircleShape circle;
                circle.m_p = place(s.points[0]);
                circle.m_radius = s.radius * scale;
                out.emplace_back(circle);
                break;
            }
            case ColliderShape::Kind::Polygon: {
                std::vector<b2Vec2> pts;
                for (Vec2 v : s.points) {
                    b2Vec2 q = place(v);
                    // Repeated corners would make zero-length edges, which give the convexity and
                    // ear tests no direction to judge. The loop below also drops an end that
                    // repeats the start.
                    if (pts.empty() || b2DistanceSquared(pts.back(), q) > 1e-10f) pts.push_back(q);
                }
                while (pts.size() > 1 && b2DistanceSquared(pts.front(), pts.back()) <= 1e-10f) pts.pop_back();
                if (pts.size() < 3) break;
                if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());  // a mirror turns the winding
                std::vector<std::vector<b2Vec2>> pieces;
                ConvexPieces(std::move(pts), pieces);
                for (auto& piece : pieces) {
                    // Judged piece by piece, so one sliver is dropped alone and the rest of the
                    // outline still gets its shapes.
                    if (!UsablePolygon(piece)) continue;
                    b2PolygonShape poly;
                    poly.Set(piece.data(), static_cast<int32>(piece.size()));
                    out.emplace_back(poly);
                }
                break;
            }
            case ColliderShape::Kind::Chain: {
                // Separate two-sided edges: the line blocks from both sides whatever its winding.
                for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
                    b2Vec2 a = place(s.points[i]), b = place(s.points[i + 1]);
                    // Stretches shorter than a slop are left out; otherwise n points give n - 1
                    // edges. Nothing joins the last point to the first.
                    if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
                    b2EdgeShape edge;
                    edge.SetTwoSided(a, b);
                    out.emplace_back(edge);
                }
                break;
            }
        }
    }
}

// The reference points into the variant itself, so it holds only while s is alive and not
// reassigned.
const b2Shape& ShapeOf(const PlacedShape& s) {
    return std::visit([](const auto& shape) -> const b2Shape& { return shape; }, s);
}

// Exactly the shape a fixture already has: a half turn of a box centred on its object gives the
// same box, and keeping the fixture keeps its contacts.
bool SameShape(const b2Shape& a, const PlacedShape& placed) {
    const b2Shape& b = ShapeOf(placed);
    if (a.GetType() != b.GetType() || a.m_radius != b.m_radius) return false;
    auto same = [](b2Vec2 x, b2Vec2 y) { return x.x == y.x && x.y == y.y; };
    switch (a.GetType()) {
        case b2Shape::e_circle:
            return same(static_cast<const b2CircleShape&>(a).m_p, static_cast<const b2CircleShape&>(b).m_p);
        case b2Shape::e_polygon: {
            const auto& p = static_cast<const b2PolygonShape&>(a);
            const auto& q = static_cast<const b2PolygonShape&>(b);
            if (p.m_count != q.m_count || !same(p.m_centroid, q.m_centroid)) return false;
            // Corners can be compared index by index because b2PolygonShape::Set starts its hull
            // at the rightmost corner, whichever corner the input began with.
            for (int32 i = 0; i < p.m_count; ++i)
                if (!same(p.m_vertices[i], q.m_vertices[i]) || !same(p.m_normals[i], q.m_normals[i])) return false;
            return true;
        }
        case b2Shape::e_edge: {
            const auto& e = static_cast<const b2EdgeShape&>(a);
            const auto& f = static_cast<const b2EdgeShape&>(b);
            return same(e.m_vertex0, f.m_vertex0) && same(e.m_vertex1, f.m_vertex1) &&
                   same(e.m_vertex2, f.m_vertex2) && same(e.m_vertex3, f.m_vertex3) && e.m_oneSided == f.m_oneSided;
        }
        default:
            return false;
    }
}

}  // namespace

void PhysicsWorld::Impl::CreateFixtures(ColliderRec& c) {
    Collider2D* col = c.collider.get();
    Object* o = c.object.get();
    if (!col || !o || !c.body || !c.body->body) return;
    b2Body& body = *c.body->body;
    // c.pose records the placement the fixtures are made for; RefreshCollider compares later
    // placements with it.
    PlacementOf(o->transform(), body, c.pose);

    b2FixtureDef def;
    def.density = 1;  // the body's mass is set on it afterwards; density only places the centre
    def.friction = col->friction();
    def.restitution = col->bounciness();
    def.isSensor = col->isTrigger();
    // Contact callbacks get back to the collider through this address, so the record must not move
    // in memory while its fixtures live.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    PlacedShapes(*col, c.pose, shapeScratch);
    for (const PlacedShape& s : shapeScratch) {
        // CreateFixture clones the shape, so pointing into the scratch list is enough. The
        // fixtures keep the order of that list, which RefreshCollider needs to match them one by
        // one.
        def.shape = &ShapeOf(s);
        c.fixtures.push_back(body.CreateFixture(&def));
    }
    IndexFixtures(c);
}

void PhysicsWorld::Impl::ApplyMass(BodyRec& b) {
    Rigidbody2D* rb = b.rigidbody.get();
    if (!rb || !b.body) return;
    // Set before the mass is read, because a change of this flag makes Box2D work the mass out
    // from the fixtures again.
    b.body->SetFixedRotation(rb->freezeRotation());
    if (b.body->GetType() != b2_dynamicBody) return;
    // The fixtures give the centre and the shape of the inertia; the component gives the mass.
    b2MassData md;
    b.body->GetMassData(&md);
    // Box2D turns a mass of zero or less into 1, so the floor keeps a nearly weightless body
    // light.
    float mass = std::max(rb->mass(), 1e-4f);
    // Inertia scales with mass: fixtures weighing 4 with inertia 2, under a component mass of 1,
    // give 0.5. If the fixtures have no mass, as with edges alone, the centre goes to the body's
    // origin.
    if (md.mass > 0) {
        md.I *= mass / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = mass;
    b.body->SetMassData(&md);
}

// Puts the body where its object now is. Only position and angle cross over; a changed scale or
// mirror reaches the shapes through RefreshCollider.
void PhysicsWorld::Impl::Teleport(BodyRec& b) {
    Object* o = b.object.get();
    if (!o || !b.body) return;
    Pose2 pose = PoseOf(o->transform());
    b.body->SetTransform(pose.p, pose.angle);  // velocity stays
    if (b.body->GetType() != b2_staticBody) {
        b.body->SetAwake(true);
        return;
    }
    // A sleeping body makes no contacts: wake whatever the moved static shape now reaches.
    struct Waker : b2QueryCallback {
        b2Body* self;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() != self && f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = b.body;
    for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, b.body->GetTransform(), i);
            // The query tests Box2D's enlarged boxes, so it may also wake a body that is merely
            // close.
            b2.QueryAABB(&waker, box);
        }
}

// Does as little as the change allows: nothing while the placement in the body's frame holds, new
// numbers if the shapes come out identical, new fixtures otherwise. A pending collider is left to
// Sync, which rebuilds it anyway.
void PhysicsWorld::Impl::RefreshCollider(ColliderRec& c) {
    if (c.pending) return;
    Object* o = c.object.get();
    if (!o) return;
    BodyRec* rigid = ResolveRigid(*o);
    // A collider on its own static body counts as having no rigid body, so it matches a null from
    // ResolveRigid.
    BodyRec* current = c.ownBody ? nullptr : c.body;
    if (rigid != current || !c.body) {
        MarkPending(c);  // moved under another body (or out from under one)
        return;
    }
    float now[6];
    PlacementOf(o->transform(), *c.body->body, now);
    for (int i = 0; i < 6; ++i)
        if (std::fabs(now[i] - c.pose[i]) > 1e-5f) {
            if (Collider2D* col = c.collider.get()) {
                PlacedShapes(*col, now, shapeScratch);
                bool same = shapeScratch.size() == c.fixtures.size();
                for (std::size_t k = 0; same && k < c.fixtures.size(); ++k)
                    same = SameShape(*c.fixtures[k]->GetShape(), shapeScratch[k]);
                if (same) {
                    // Only the stored placement changes. A centred box that turns to face left
                    // goes from x column (1, 0) to (-1, 0) but stays the same box, so its contacts
                    // go on.
                    std::copy(now, now + 6, c.pose);
                    return;
                }
            }
            DestroyFixtures(c);
            CreateFixtures(c);
            if (c.body->rigidbody) ApplyMass(*c.body);
            return;
        }
}

// WriteBack measures motion against these poses, so they must be taken before the step moves the
// bodies.
void PhysicsWorld::Impl::SavePrePoses() {
    for (auto& b : bodies) {
        b->prePos = b->body->GetPosition();
        b->preAngle = b->body->GetAngle();
    }
}

// Carries the motion since SavePrePoses from bodies to objects. Objects with no body above them go
// first, then the riders from shallow to deep, so that a child's transform already shows its
// ancestors' motion when its own is added.
void PhysicsWorld::Impl::WriteBack() {
    auto hasBodyAbove = [this](Object& o) {
        for (Object* p = o.parent(); p; p = p->parent()) {
            auto it = objects.find(p->id());
            if (it != objects.end() && it->second.rigid) return true;
        }
        return false;
    };
    auto depth = [](Object& o) {
        int d = 0;
        for (Object* p = o.parent(); p; p = p->parent()) ++d;
        return d;
    };
    auto write = [](BodyRec& b, Object& o, bool riding) {
        Transform& t = o.transform();
        b2Vec2 p = b.body->GetPosition();
        float a = b.body->GetAngle();
        if (riding) {
            // A parent's body moved this object along: add the parent's share to our own motion.
            Pose2 now = PoseOf(t);
            // With prePos at x = 5, the body stepped to 5.5 and the transform carried to 7 by the
            // parent, d is 2 and the body ends at 7.5.
            b2Vec2 d = now.p - b.prePos;
            float da = now.angle - b.preAngle;
            if (d.LengthSquared() > 1e-12f || std::fabs(da) > 1e-7f) {
                p += d;
                a += da;
                b.body->SetTransform(p, a);
            }
        }
        bool moved = p != b.prePos, turned = a != b.preAngle;
        // Exact comparison: a body the step left alone still has the very same numbers, so its
        // object is not written.
        if (!moved && !turned) return;
        float z = t.position().z;
        if (turned) {
            Vec3 e = t.eulerAngles();
            // Takes back the sign change PoseOf makes for a flipped object. The x and y angles are
            // written as read, which keeps the facing.
            e.z = (IsFlipped(t) ? -a : a) * kRad2Deg;
            t.SetEulerAngles(e);
        }
        t.SetPosition({p.x, p.y, z});
    };

    writingBack = true;
    std::vector<std::pair<int, BodyRec*>> riders;
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        Object* o = b.object.get();
        if (!o || !b.body) continue;
        if (o->parent() && hasBodyAbove(*o)) {
            riders.push_back({depth(*o), &b});
            continue;
        }
        write(b, *o, false);
    }
    std::stable_sort(riders.begin(), riders.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [d, b] : riders)
        if (Object* o = b->object.get()) write(*b, *o, true);
    // Hand our own writes out now, flagged, so they are not read back as teleports.
    world.DeliverTransformChanges();
    writingBack = false;
}

}  // namespace engine
