#pragma once
// Base of the 2D colliders. A collider follows its object's world position, rotation, facing and
// scale. It belongs to the nearest Rigidbody2D at or above its object, else it is static. Disabling
// the component takes it out of the physics world (touching partners get their exit).
#include <vector>

#include "Engine/Core/Bounds2D.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

class Rigidbody2D;
class PhysicsWorld;
namespace detail {
struct ColliderRec;
}

// A shape in the collider object's local space (offset included), before the transform is applied.
struct ColliderShape {
    enum class Kind { Circle, Polygon, Chain };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  // Circle: the centre; Polygon: the outline; Chain: an open line
    float radius = 0;
};

// An axis-aligned rectangle in world space.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider moves with, or null when it is static (or not in the world).
    Rigidbody2D* attachedRigidbody() const;
    // World-space bounds of the shape as it is now.
    Bounds2D bounds() const;

    // The shapes in local space; each collider type describes itself.
    virtual void Shapes(std::vector<ColliderShape>& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;

protected:
    // A parameter of the shape changed: the fixtures are rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    detail::ColliderRec* rec_ = nullptr;  // owned by the physics world, cleared when it lets go

    bool isTrigger_ = false;
    Vec2 offset_{};
    float friction_ = 0.4f;
    float bounciness_ = 0;
};

}  // namespace engine
