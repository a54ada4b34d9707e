#pragma once
#include "Engine/Physics/Collider2D.h"

namespace engine {

// A rectangle of `size`, centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

    void Shapes(std::vector<ColliderShape>& out) const override;
    void Fields(FieldVisitor& f) override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
