#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Physics/PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components still holding records must not reach into a dead world.
    for (auto& b : impl_->bodies)
        if (Rigidbody2D* rb = b->rigidbody.get()) rb->rec_ = nullptr;
    for (auto& [id, c] : impl_->colliders)
        if (Collider2D* col = c->collider.get()) col->rec_ = nullptr;
    impl_->b2.SetContactListener(nullptr);
}

// --- settings ------------------------------------------------------------------------

const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }

void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
    impl_->settings = settings;
    impl_->b2.SetGravity(ToB2(settings.gravity));
    for (b2Body* b = impl_->b2.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

Vec2 PhysicsWorld::gravity() const { return impl_->settings.gravity; }

void PhysicsWorld::SetGravity(Vec2 gravity) {
    impl_->settings.gravity = gravity;
    impl_->b2.SetGravity(ToB2(gravity));
    for (auto& b : impl_->bodies) b->body->SetAwake(true);  // a resting body would not notice
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    impl_->settings.SetCollision(a, b, collide);
    for (b2Body* body = impl_->b2.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            ColliderRec* r = RecOf(f);
            if (r && (r->layer == a || r->layer == b)) f->Refilter();
        }
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const { return impl_->settings.Collides(a, b); }

void PhysicsWorld::Sync() { impl_->Sync(); }

std::size_t PhysicsWorld::bodyCount() const { return static_cast<std::size_t>(impl_->b2.GetBodyCount()); }

// --- components ------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    if (rb.rec_) return;
    Impl& m = *impl_;
    Object& o = rb.gameObject();
    ObjectRec& orec = m.objects[o.id()];
    if (orec.rigid) {
        Log::Error("'" + o.path() + "' has a second Rigidbody2D; only the first one moves it");
        return;
    }
    auto b = std::make_unique<BodyRec>();
    b->object = &o;
    b->rigidbody = &rb;
    b->objectId = o.id();
    b2BodyDef def;
    def.type = rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
    const Transform& t = o.transform();
    // Same frame as PoseOf: through Teleport, so facing is handled in one place.
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    def.gravityScale = rb.gravityScale_;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.fixedRotation = rb.freezeRotation_;
    def.position = {t.position().x, t.position().y};
    b->body = m.b2.CreateBody(&def);
    m.Teleport(*b);
    m.ApplyMass(*b);
    if (rb.pendingForce_.x != 0 || rb.pendingForce_.y != 0) b->body->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
    rb.pendingForce_ = {};
    rb.rec_ = b.get();
    orec.rigid = b.get();
    m.bodies.push_back(std::move(b));
    m.world.WatchTransform(o);
    // Colliders at and below now belong to this body (or a nearer one).
    for (Collider2D* c : o.GetComponentsInChildren<Collider2D>())
        if (c->rec_) m.MarkPending(*c->rec_);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    BodyRec* b = rb.rec_;
    if (!b) return;
    Impl& m = *impl_;
    rb.rec_ = nullptr;
    rb.velocity_ = FromB2(b->body->GetLinearVelocity());
    rb.angularVelocity_ = b->body->GetAngularVelocity() * kRad2Deg;
    // Its colliders stay where they are, static or on a body further up.
    auto attached = std::move(b->colliders);
    b->colliders.clear();
    for (ColliderRec* c : attached) {
        m.DestroyFixtures(*c);
        c->body = nullptr;
        m.MarkPending(*c);
    }
    m.b2.DestroyBody(b->body);
    b->body = nullptr;
    if (auto it = m.objects.find(b->objectId); it != m.objects.end()) {
        it->second.rigid = nullptr;
        if (it->second.colliders.empty()) m.objects.erase(it);
    }
    std::erase_if(m.bodies, [b](const auto& p) { return p.get() == b; });
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D& rb) {
    BodyRec* b = rb.rec_;
    if (!b) return;
    b2BodyType type = rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
    // Box2D drops the body's contacts here; the delivery compares touching sets, so a pair that is
    // still touching after the next step sends nothing.
    if (b->body->GetType() != type) b->body->SetType(type);
    b->body->SetGravityScale(rb.gravityScale_);
    b->body->SetLinearDamping(rb.drag_);
    b->body->SetAngularDamping(rb.angularDrag_);
    impl_->ApplyMass(*b);
    b->body->SetAwake(true);
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.rec_) return;
    Impl& m = *impl_;
    Object& o = c.gameObject();
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = &c;
    rec->object = &o;
    rec->objectId = o.id();
    rec->id = m.nextColliderId++;
    rec->layer = o.layer();
    ColliderRec* r = rec.get();
    m.colliders.emplace(r->id, std::move(rec));
    m.objects[o.id()].colliders.push_back(r);
    c.rec_ = r;
    m.world.WatchTransform(o);
    m.MarkPending(*r);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    ColliderRec* r = c.rec_;
    if (!r) return;
    Impl& m = *impl_;
    c.rec_ = nullptr;
    m.DestroyFixtures(*r);  // partners still touching get their exit at the next delivery
    m.Detach(*r);
    if (r->ownBody) {
        m.b2.DestroyBody(r->ownBody->body);
        r->ownBody.reset();
    }
    if (auto it = m.objects.find(r->objectId); it != m.objects.end()) {
        auto& list = it->second.colliders;
        list.erase(std::remove(list.begin(), list.end(), r), list.end());
        if (list.empty() && !it->second.rigid) m.objects.erase(it);
    }
    m.colliders.erase(r->id);
}

void PhysicsWorld::ColliderChanged(Collider2D& c) {
    if (c.rec_) impl_->MarkPending(*c.rec_);
}

// --- frame hooks -----------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(World& world, float dt) {
    Impl& m = *impl_;
    world.DeliverTransformChanges();
    m.Sync();
    m.SavePrePoses();
    // Box2D pairs up moved proxies only at the end of a step; doing it now lets a teleported or
    // retyped body touch within this step instead of one late, so a type switch sends nothing.
    const_cast<b2ContactManager&>(m.b2.GetContactManager()).FindNewContacts();
    m.b2.Step(dt, 8, 3);
    m.ScanStaticTriggers();
    m.WriteBack();
    m.Deliver();
}

void PhysicsWorld::TransformsChanged(World&, const std::vector<Object*>& moved) {
    Impl& m = *impl_;
    if (m.writingBack) {
        // Our own writes. Reading the poses leaves the transforms clean, so later moves are heard.
        for (Object* o : moved)
            if (m.objects.count(o->id())) o->transform().worldLinear();
        return;
    }
    for (Object* o : moved) {
        auto it = m.objects.find(o->id());
        if (it == m.objects.end()) continue;
        if (it->second.rigid) m.Teleport(*it->second.rigid);
        for (ColliderRec* c : it->second.colliders)
            if (c->ownBody) {
                m.Teleport(*c->ownBody);
                m.UnindexFixtures(*c);  // its shapes moved with the body: index them where they are now
                m.IndexFixtures(*c);
            }
    }
    // Then the shapes, against their bodies' new poses.
    for (Object* o : moved) {
        auto it = m.objects.find(o->id());
        if (it == m.objects.end()) continue;
        for (ColliderRec* c : it->second.colliders) m.RefreshCollider(*c);
    }
}

void PhysicsWorld::LayerChanged(World&, Object& object) {
    auto it = impl_->objects.find(object.id());
    if (it == impl_->objects.end()) return;
    for (ColliderRec* c : it->second.colliders) {
        if (c->countedLayer >= 0) {
            impl_->CountMoving(c->countedLayer, -static_cast<int>(c->fixtures.size()));
            impl_->CountMoving(object.layer(), static_cast<int>(c->fixtures.size()));
            c->countedLayer = object.layer();
        }
        c->layer = object.layer();
        for (b2Fixture* f : c->fixtures) f->Refilter();
    }
}

void PhysicsWorld::ObjectRemoved(World&, Object& object) {
    // The components have let go already; drop what is left of the object's entry.
    auto it = impl_->objects.find(object.id());
    if (it != impl_->objects.end() && !it->second.rigid && it->second.colliders.empty()) impl_->objects.erase(it);
}

}  // namespace engine
