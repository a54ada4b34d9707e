/*
 * Ties a collider to the physics world and computes its world-space bounds. The setters store
 * their value and then notify the world, but only while rec_ is set; outside the world the value
 * is just kept.
 */
#include "Engine/Physics/Collider2D.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsWorldImpl.h"
#include "Engine/Serialization/Fields.h"

namespace engine {

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    world().GetSystem<PhysicsWorld>().AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (rec_) world().GetSystem<PhysicsWorld>().RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    if (rec_) world().GetSystem<PhysicsWorld>().ColliderChanged(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!rec_) return nullptr;
    world().GetSystem<PhysicsWorld>().Sync();  // a body added this frame may have claimed us
    // rec_ is read afresh after Sync, not relied on from the check before it.
    return rec_ && rec_->body ? rec_->body->rigidbody.get() : nullptr;
}

Bounds2D Collider2D::bounds() const {
    std::vector<ColliderShape> shapes;
    Shapes(shapes);
    const Transform& t = transform();
    const Mat3& l = t.worldLinear();
    // The matrix columns show how far the local x and y axes stretch. Scaled by (2, 3), a circle
    // of radius 0.5 gets 0.5 * 3 = 1.5.
    float scale = std::max(Vec2{l.m[0][0], l.m[1][0]}.Length(), Vec2{l.m[0][1], l.m[1][1]}.Length());
    bool any = false;
    // With no points at all, the result is an empty box at the object's position.
    Bounds2D b{t.position().xy(), t.position().xy()};
    auto add = [&](Vec2 p, float r) {
        // The first point replaces that starting box; otherwise a collider with a large offset
        // would have bounds stretched back to its object.
        if (!any) {
            b = {p - Vec2{r, r}, p + Vec2{r, r}};
            any = true;
            return;
        }
        b.min = {std::min(b.min.x, p.x - r), std::min(b.min.y, p.y - r)};
        b.max = {std::max(b.max.x, p.x + r), std::max(b.max.y, p.y + r)};
    };
    for (auto& s : shapes) {
        if (s.kind == ColliderShape::Kind::Circle) {
            if (!s.points.empty()) add(t.TransformPoint(s.points[0]).xy(), s.radius * scale);
        } else {
            // Corners are transformed before the minimum and maximum are taken, so rotation
            // counts: a unit square turned by 45 degrees is about 1.41 wide.
            for (Vec2 p : s.points) add(t.TransformPoint(p).xy(), 0);
        }
    }
    return b;
}

void Collider2D::Fields(FieldVisitor& f) {
    f("isTrigger", isTrigger_);
    f("offset", offset_);
    f("friction", friction_);
    f("bounciness", bounciness_);
}

}  // namespace engine
