/*
 * Describes a rectangle to the physics code as one four-cornered polygon in local space and
 * reports changes of its size.
 */
#include "Engine/Physics/BoxCollider2D.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    // Size {2, 1} with offset {0, 0.5} gives corners (-1, 0), (1, 0), (1, 1) and (-1, 1),
    // counter-clockwise with y up.
    Vec2 h = size_ * 0.5f, o = offset();
    out.push_back({ColliderShape::Kind::Polygon,
                   {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}},
                   0});
}

void BoxCollider2D::Fields(FieldVisitor& f) {
    Collider2D::Fields(f);
    f("size", size_);
    f.Check("size", size_.x > 0 && size_.y > 0, "a box's size must be above 0 on both axes");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::BoxCollider2D, "BoxCollider2D")
