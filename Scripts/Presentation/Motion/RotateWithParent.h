#pragma once
// Orbits its parent at the distance it started at.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

class RotateWithParent : public engine::Component {
public:
    float radius = 0;
    engine::Vec3 initialPos{};
    engine::Vec2 direction{};
    float initialAngle = 0;  // radians
    float rotationSpeed = 3;

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;
};
