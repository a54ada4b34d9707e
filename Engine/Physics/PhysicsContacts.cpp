// Contact events. Box2D's begin and end calls only count touching contacts per collider pair; pairs
// Box2D never makes (no dynamic body among the two) are found by our own scan. After the step the
// delivery compares each changed pair with what the components were last told, so a contact that
// ends and starts again within one step (a body type switch, a rebuilt shape) sends nothing.
#include <algorithm>

#include "Engine/Core/World.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

namespace {

// Copies what an event tells about one collider, so that tag and layer outlast the object. A
// collider on its own static body gets an empty rigidbody handle.
void FillSide(PairSide& s, const ColliderRec& r) {
    s.collider = r.collider;
    s.object = r.object;
    s.rigidbody = r.body ? r.body->rigidbody : Handle<Rigidbody2D>();
    if (Object* o = r.object.get()) {
        s.tag = o->tag();
        s.layer = o->layer();
    }
}

// The copies of tag and layer follow the live object while there is one.
void RefreshSide(PairSide& s) {
    if (Object* o = s.object.get()) {
        s.tag = o->tag();
        s.layer = o->layer();
    }
}

// A full copy, since callbacks may change or erase the pair it came from. side[0] is the collider
// with the lower id.
struct Event {
    PairSide side[2];
    bool enter;
    bool trigger;
    bool hasContact;
    b2Vec2 point, normal;
};

// Tells both sides in turn, each seeing itself as collider and the other as otherCollider. A side
// whose object is gone, marked for removal or inactive is skipped, but the other side still hears
// of it.
void Dispatch(const Event& e) {
    for (int s = 0; s < 2; ++s) {
        const PairSide& own = e.side[s];
        const PairSide& other = e.side[1 - s];
        Object* o = own.object.get();
        if (!o || o->markedForRemoval() || !o->activeInHierarchy()) continue;
        Collision2D c;
        c.collider = own.collider;
        c.otherCollider = other.collider;
        c.gameObject = other.object;
        c.rigidbody = other.rigidbody;
        c.tag = other.tag;
        c.layer = other.layer;
        c.isTrigger = e.trigger;
        c.hasContact = e.hasContact;
        c.point = FromB2(e.point);
        // The stored normal points from side 0 to side 1; ours points from the other towards us.
        c.normal = s == 0 ? -FromB2(e.normal) : FromB2(e.normal);
        // A callback may destroy the object or add components, so the handle is tested before each
        // use of o and the size is read afresh each round.
        Handle<Object> keep(o);
        for (std::size_t i = 0; keep && i < o->components().size(); ++i) {
            Component* comp = o->components()[i].get();
            if (!comp->alive() || !comp->isActiveAndEnabled()) continue;
            if (e.trigger) {
                if (e.enter) comp->OnTriggerEnter2D(c);
                else comp->OnTriggerExit2D(c);
            } else {
                if (e.enter) comp->OnCollisionEnter2D(c);
                else comp->OnCollisionExit2D(c);
            }
            if (o->markedForRemoval()) break;
        }
    }
}

}  // namespace

// Measures the distance between the bare shapes and adds the radius for circles only, so the thin
// skin Box2D gives polygons and edges does not count. Two circles of radius 0.5 overlap with
// centres 0.9 apart but not 1.1; the epsilon lets shapes that just touch pass.
bool detail::ExactOverlap(const b2Shape* a, int32 ia, const b2Transform& xa, const b2Shape* b, int32 ib,
                  const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA.Set(a, ia);
    in.proxyB.Set(b, ib);
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    float ra = a->GetType() == b2Shape::e_circle ? a->m_radius : 0;
    float rb = b->GetType() == b2Shape::e_circle ? b->m_radius : 0;
    return out.distance < ra + rb + 10.0f * b2_epsilon;
}

// Takes the place of Box2D's own category and mask test: the layer table alone decides, and a
// fixture without a record collides with nothing.
bool detail::ContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    ColliderRec* ra = RecOf(a);
    ColliderRec* rb = RecOf(b);
    return ra && rb && impl_.settings.Collides(ra->layer, rb->layer);
}

void detail::ContactListener::BeginContact(b2Contact* contact) {
    ColliderRec* ra = RecOf(contact->GetFixtureA());
    ColliderRec* rb = RecOf(contact->GetFixtureB());
    if (!ra || !rb) return;
    std::uint64_t key;
    PairState& p = impl_.Pair(*ra, *rb, key);
    // Several fixture contacts can belong to one collider pair, so only the first fills the sides,
    // lower id first, whichever fixture Box2D calls A.
    if (p.contacts == 0 && !p.overlap) {
        FillSide(p.side[0], ra->id < rb->id ? *ra : *rb);
        FillSide(p.side[1], ra->id < rb->id ? *rb : *ra);
        p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        p.hasContact = false;
    }
    ++p.contacts;
    // Sensors produce no manifold points. Otherwise the first contact that has points sets the
    // pair's point to their mean, so (0, 0) and (1, 0) give (0.5, 0), and later contacts leave it
    // alone.
    if (!p.trigger && !p.hasContact && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int n = contact->GetManifold()->pointCount;
        b2Vec2 sum(0, 0);
        for (int i = 0; i < n; ++i) sum += wm.points[i];
        p.point = (1.0f / static_cast<float>(n)) * sum;
        p.normal = ra->id < rb->id ? wm.normal : -wm.normal;  // Box2D's points from fixture A to B
        p.hasContact = true;
    }
    impl_.Queue(key, p);
}

void detail::ContactListener::EndContact(b2Contact* contact) {
    ColliderRec* ra = RecOf(contact->GetFixtureA());
    ColliderRec* rb = RecOf(contact->GetFixtureB());
    if (!ra || !rb) return;
    auto it = impl_.pairs.find(PhysicsWorld::Impl::Key(ra->id, rb->id));
    // Looked up without creating, so an end with no known pair is ignored. A known pair is queued
    // even if other contacts remain; Deliver works out whether that is news.
    if (it == impl_.pairs.end()) return;
    if (it->second.contacts > 0) --it->second.contacts;
    impl_.Queue(it->first, it->second);
}

PairState& PhysicsWorld::Impl::Pair(ColliderRec& a, ColliderRec& b, std::uint64_t& key) {
    key = Key(a.id, b.id);
    return pairs[key];
}

// A pair is listed once between deliveries however often it changes, and Deliver sees only its
// final state.
void PhysicsWorld::Impl::Queue(std::uint64_t key, PairState& p) {
    if (p.queued) return;
    p.queued = true;
    queue.push_back(key);
}

// Finds trigger overlaps between a kinematic body and a static or another kinematic one. Pairs
// found are stamped with this scan's number, and those from the last scan without the stamp have
// ended. It has to run before Deliver for its changes to go out in the same delivery.
void PhysicsWorld::Impl::ScanStaticTriggers() {
    ++scanStamp;
    std::vector<std::uint64_t> found;
    struct Scan : b2QueryCallback {
        PhysicsWorld::Impl* impl;
        b2Fixture* f;
        int32 child;
        std::vector<std::uint64_t>* found;
        bool ReportFixture(b2Fixture* g) override {
            b2Body* a = f->GetBody();
            b2Body* b = g->GetBody();
            if (a == b || b->GetType() == b2_dynamicBody) return true;  // Box2D covers dynamic pairs
            if (!f->IsSensor() && !g->IsSensor()) return true;
            ColliderRec* ra = RecOf(f);
            ColliderRec* rb = RecOf(g);
            if (!ra || !rb || ra == rb || !impl->settings.Collides(ra->layer, rb->layer)) return true;
            std::uint64_t key = Key(ra->id, rb->id);
            auto it = impl->pairs.find(key);
            // Already found in this scan, through another fixture or from the other kinematic
            // body.
            if (it != impl->pairs.end() && it->second.scanStamp == impl->scanStamp) return true;
            bool overlap = false;
            for (int32 j = 0; j < g->GetShape()->GetChildCount() && !overlap; ++j)
                overlap = ExactOverlap(f->GetShape(), child, a->GetTransform(), g->GetShape(), j, b->GetTransform());
            if (!overlap) return true;
            PairState& p = impl->Pair(*ra, *rb, key);
            p.scanStamp = impl->scanStamp;
            found->push_back(key);
            if (!p.overlap) {
                // If Box2D contacts are still counted, the sides are filled already and the pair
                // keeps its trigger kind.
                if (p.contacts == 0) {
                    FillSide(p.side[0], ra->id < rb->id ? *ra : *rb);
                    FillSide(p.side[1], ra->id < rb->id ? *rb : *ra);
                    p.trigger = true;
                    p.hasContact = false;
                }
                p.overlap = true;
                impl->Queue(key, p);
            }
            return true;
        }
    } scan;
    scan.impl = this;
    scan.found = &found;
    for (auto& bp : bodies) {
        b2Body* body = bp->body;
        if (!body || body->GetType() != b2_kinematicBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                scan.f = f;
                scan.child = child;
                // A coarse search by bounding box; ExactOverlap decides in the callback.
                b2.QueryAABB(&scan, f->GetAABB(child));
            }
    }
    for (std::uint64_t key : overlapKeys) {
        auto it = pairs.find(key);
        if (it == pairs.end() || !it->second.overlap || it->second.scanStamp == scanStamp) continue;
        // The pair may still touch through Box2D contacts, for example after a body became
        // dynamic, and then Deliver sends no exit for it.
        it->second.overlap = false;
        Queue(key, it->second);
    }
    overlapKeys = std::move(found);
}

void PhysicsWorld::Impl::Deliver() {
    if (queue.empty()) return;
    std::vector<Event> events;
    auto changed = std::move(queue);
    queue.clear();
    for (std::uint64_t key : changed) {
        auto it = pairs.find(key);
        if (it == pairs.end()) continue;
        PairState& p = it->second;
        // Cleared before any callback runs, so a change made by one can queue the pair again.
        p.queued = false;
        bool touching = p.contacts > 0 || p.overlap;
        // An exit is due when touching has stopped, or when the pair changed between trigger and
        // collision while touching; then an enter of the new kind follows below. Dropping from two
        // contacts to one sends neither.
        if (p.delivered && (!touching || p.trigger != p.deliveredTrigger)) {
            RefreshSide(p.side[0]);
            RefreshSide(p.side[1]);
            events.push_back({{p.side[0], p.side[1]}, false, p.deliveredTrigger, false, p.point, p.normal});
            p.delivered = false;
        }
        if (touching && !p.delivered) {
            RefreshSide(p.side[0]);
            RefreshSide(p.side[1]);
            events.push_back({{p.side[0], p.side[1]}, true, p.trigger, p.hasContact, p.point, p.normal});
            p.delivered = true;
            p.deliveredTrigger = p.trigger;
        }
        // Comes last because p refers into the map and is invalid once its entry is erased.
        if (!touching && !p.delivered) pairs.erase(it);
    }
    // Callbacks may add, remove or move anything; what they change is heard at the next delivery.
    for (const Event& e : events) Dispatch(e);
}

}  // namespace engine
