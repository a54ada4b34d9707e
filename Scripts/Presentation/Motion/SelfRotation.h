#pragma once
// The spin both GameObjectRotation components share (the game has one in the
// presentation scripts and one in the combat ones, each registered under its
// own name): each frame while activated, turn about the object's own axes.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

class SelfRotation : public engine::Component {
public:
    float rotationSpeed = 0;
    engine::Vec3 eulers{};  // degrees per second per unit of speed
    bool activated = true;

    void Activate() { activated = true; }
    void Desactivate() { activated = false; }

    void Update() override;
    void Fields(engine::FieldVisitor& f) override;
};
