/*
 * Keeps a body's settings in the component and mirrors them into a Box2D body while rec_ is set.
 * Setters store the value first, then write it straight to the body or, for type, mass and
 * rotation lock, tell the physics world that the settings changed. Without a body, velocities and
 * forces gather in the component's own fields.
 */
#include "Engine/Physics/Rigidbody2D.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsWorldImpl.h"

namespace engine {

using detail::FromB2;
using detail::ToB2;

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() { world().GetSystem<PhysicsWorld>().AddBody(*this); }

void Rigidbody2D::OnDisable() {
    // rec_ is null once the physics world has let go of the body, so there is nothing left to
    // remove.
    if (rec_) world().GetSystem<PhysicsWorld>().RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (rec_) world().GetSystem<PhysicsWorld>().BodySettingsChanged(*this);
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    if (rec_) world().GetSystem<PhysicsWorld>().BodySettingsChanged(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (rec_) rec_->body->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (rec_) world().GetSystem<PhysicsWorld>().BodySettingsChanged(*this);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (rec_) rec_->body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (rec_) rec_->body->SetAngularDamping(drag);
}

// While a body exists velocity_ is just the last value stored here, so the live one is read from
// Box2D.
Vec2 Rigidbody2D::velocity() const { return rec_ ? FromB2(rec_->body->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (rec_) {
        rec_->body->SetLinearVelocity(ToB2(v));
        rec_->body->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    return rec_ ? rec_->body->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (freezeRotation_) degreesPerSecond = 0;  // Box2D would still turn a locked body by it
    angularVelocity_ = degreesPerSecond;
    if (rec_) {
        // Box2D turns in radians: 180 degrees per second goes in as about 3.14.
        rec_->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
        rec_->body->SetAwake(true);
    }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (bodyType_ == RigidbodyType2D::Kinematic) return;  // a kinematic body moves only as told
    if (rec_) {
        if (mode == ForceMode2D::Impulse) rec_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
        else rec_->body->ApplyForceToCenter(ToB2(force), true);
        return;
    }
    // The floor keeps a zero or negative mass from dividing by zero or reversing the push. An
    // impulse of 6 on mass 2 adds 3 to the velocity.
    float m = mass_ > 1e-4f ? mass_ : 1e-4f;
    if (mode == ForceMode2D::Impulse) velocity_ += force / m;
    else pendingForce_ += force;
}

Vec2 Rigidbody2D::position() const {
    if (!rec_) return transform().position().xy();
    world().DeliverTransformChanges();  // a move made this frame teleports the body first
    // rec_ is tested again in case delivering the changes made the world drop the body.
    return rec_ ? FromB2(rec_->body->GetPosition()) : transform().position().xy();
}

bool Rigidbody2D::IsAwake() const { return rec_ && rec_->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (rec_) rec_->body->SetAwake(true);
}

void Rigidbody2D::Fields(FieldVisitor& f) {
    f("bodyType", bodyType_);
    f("mass", mass_);
    f.Check("mass", mass_ > 0, "a body's mass must be above 0");
    f("gravityScale", gravityScale_);
    f("freezeRotation", freezeRotation_);
    f("drag", drag_);
    f("angularDrag", angularDrag_);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Rigidbody2D, "Rigidbody2D")
