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
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::CircleCollider2D, "CircleCollider2D")
