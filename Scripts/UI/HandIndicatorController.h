#pragma once
// The pointing hand of tutorials and menus: its container bobs up and down
// with cos(t * moveSpeed) * amplitude, t the scaled time since the start.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"

namespace engine {
class Transform;
}

class HandIndicatorController : public engine::Component {
public:
    float moveSpeed = 1;
    float amplitude = 0.3f;
    engine::Handle<engine::Object> handContainer;  // the object holding the hand picture
    engine::Vec2 initialLocalPosition{};            // taken at creation; kept for authors
    engine::Vec2 initialPosRef{};

    // Puts this indicator's own object at a world position.
    void UpdatePosition(engine::Vec3 position);

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;
};
