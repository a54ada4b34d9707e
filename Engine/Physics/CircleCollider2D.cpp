/*
 * Describes a circle to the physics code as one centre point and an unscaled radius; the object's
 * scale comes in later, as in Collider2D::bounds.
 */
#include "Engine/Physics/CircleCollider2D.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    out.push_back({ColliderShape::Kind::Circle, {offset()}, radius_});
}

void CircleCollider2D::Fields(FieldVisitor& f) {
    Collider2D::Fields(f);
    f("radius", radius_);
    // Tested after the visit, so a radius the visitor has just set is the one checked.
    f.Check("radius", radius_ > 0, "a circle's radius must be above 0");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::CircleCollider2D, "CircleCollider2D")
