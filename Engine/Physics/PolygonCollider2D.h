#pragma once
#include "Engine/Physics/Collider2D.h"

namespace engine {

// A closed outline, convex or not (a concave one is cut into triangles).
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    void Shapes(std::vector<ColliderShape>& out) const override;
    void Fields(FieldVisitor& f) override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
