#pragma once
// One part of a segmented snake: it follows the part ahead of it with a smoothed
// lag, either trailing it at a distance (free) or at a fixed offset kept inside
// a box round where it started. The head is moved by other means.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"

class SnakeBodyController : public engine::Component {
public:
    bool canMoveFree = false;
    engine::Handle<SnakeBodyController> nextBodyPart;
    engine::Vec2 moveOffset{};
    float movementRange = 0;
    float smothMoveFactor = 0.1f;
    engine::Vec2 direction{};
    engine::Vec3 vel{};
    engine::Vec2 targetPosition{};
    engine::Vec2 targetRotation{};
    engine::Vec2 currentRotation{};
    engine::Vec2 rotationVel{};
    engine::Vec2 size{};
    engine::Vec2 offsetSize{};
    engine::Vec2 movingOffset{};
    engine::Vec2 initialPosition{};
    engine::Vec2 directionNotZero{};

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;
};
