#pragma once
#include "Engine/Physics/Collider2D.h"

namespace engine {

// A circle centred on the offset. A non-uniform scale uses the larger axis.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Shapes(std::vector<ColliderShape>& out) const override;
    void Fields(FieldVisitor& f) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
