#pragma once
#include "Engine/Physics/Collider2D.h"

namespace engine {

// An open line through `points`, solid from both sides. It encloses nothing, so point queries
// never find it.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    void Shapes(std::vector<ColliderShape>& out) const override;
    void Fields(FieldVisitor& f) override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
