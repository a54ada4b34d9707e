#pragma once
// A 2D rigid body. Colliders on its object and below it move with it. Removing the component
// leaves those colliders static.
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Serialization/Fields.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRec;
}

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1 };
template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Dynamic"}, {1, "Kinematic"}};
};

// Force: applied over the next step. Impulse: changes the velocity at once by impulse / mass.
enum class ForceMode2D { Force = 0, Impulse = 1 };
template <>
struct EnumNames<ForceMode2D> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Force"}, {1, "Impulse"}};
};

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    // The body's world position (the object's, between steps).
    Vec2 position() const;
    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;

private:
    friend class PhysicsWorld;
    detail::BodyRec* rec_ = nullptr;  // owned by the physics world, cleared when it lets go

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    // Used while there is no body yet (and copied back when it goes).
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    Vec2 pendingForce_{};
};

}  // namespace engine
