/*
 * Holds an outline and hands it out as one polygon shape, adding the collider's offset to a copy
 * so the stored points stay unshifted.
 */
#include "Engine/Physics/PolygonCollider2D.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    // Comes after the new points are stored, so a rebuild reads them.
    ShapeChanged();
}

void PolygonCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    ColliderShape s{ColliderShape::Kind::Polygon, points_, 0};
    for (Vec2& p : s.points) p += offset();
    out.push_back(std::move(s));
}

void PolygonCollider2D::Fields(FieldVisitor& f) {
    Collider2D::Fields(f);
    f("points", points_);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::PolygonCollider2D, "PolygonCollider2D")
