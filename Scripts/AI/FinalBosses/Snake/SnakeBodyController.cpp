/*
 * Each frame a part reads the position and z angle of the part ahead, works out a target point and
 * eases towards it, so a chain of parts follows link by link. Awake has to record the starting
 * position first, because the fixed mode centres its box there. A part with no nextBodyPart leaves
 * Update early and is not moved here.
 */
#include "Scripts/AI/FinalBosses/Snake/SnakeBodyController.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Presentation/Motion/SmoothDamp.h"

ENGINE_REGISTER_COMPONENT(SnakeBodyController, "SnakeBodyController")

void SnakeBodyController::Awake() {
    const engine::Vec3 p = transform().position();
    initialPosition = {p.x, p.y};
    if (canMoveFree) {
        size = {0, 0};
        moveOffset = {1, 1};
    }
}

void SnakeBodyController::Update() {
    SnakeBodyController* next = nextBodyPart.get();
    if (!next) return;
    const engine::Vec3 here = transform().position();
    const engine::Vec3 there = next->transform().position();
    engine::Vec2 d{there.x - here.x, there.y - here.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The length test avoids a division by zero when both parts stand on the same point.
    direction = length > 0 ? engine::Vec2{d.x / length, d.y / length} : engine::Vec2{0, 0};
    targetRotation = {next->transform().eulerAngles().z, 0};
    // Here direction is either unit length or zero, so a zero keeps the last usable heading and
    // the free target stays behind the part ahead.
    if (std::sqrt(direction.x * direction.x + direction.y * direction.y) > 0.1f) directionNotZero = direction;
    if (canMoveFree) {
        // With the part ahead at (10, 0), heading (1, 0) and movementRange 2, the target is (8,
        // 0).
        targetPosition = {there.x - movementRange * directionNotZero.x, there.y - movementRange * directionNotZero.y};
    } else {
        // On x, a start of 5, size 2 and offsetSize 1 give a box from 2 to 8, so a wanted 11
        // becomes 8. The sum of size and offsetSize must not be negative, since std::clamp needs
        // lo <= hi.
        const engine::Vec2 lo{initialPosition.x - size.x - offsetSize.x, initialPosition.y - size.y - offsetSize.y};
        const engine::Vec2 hi{initialPosition.x + size.x + offsetSize.x, initialPosition.y + size.y + offsetSize.y};
        targetPosition = {std::clamp(there.x - moveOffset.x, lo.x, hi.x),
                          std::clamp(there.y - moveOffset.y, lo.y, hi.y)};
    }
    const float dt = world().time().deltaTime;
    // vel carries the smoothing speed of each axis from one frame to the next, so it must not be
    // reset between updates.
    const float x = SmoothDamp(here.x, targetPosition.x, vel.x, smothMoveFactor, dt);
    const float y = SmoothDamp(here.y, targetPosition.y, vel.y, smothMoveFactor, dt);
    transform().SetPosition({x, y, 0});
    currentRotation.x = SmoothDamp(currentRotation.x, targetRotation.x, rotationVel.x, smothMoveFactor, dt);
    transform().SetEulerAngles({0, 0, currentRotation.x});
}

void SnakeBodyController::Fields(engine::FieldVisitor& f) {
    f("canMoveFree", canMoveFree);
    f("nextBodyPart", nextBodyPart);
    f("moveOffset", moveOffset);
    f("movementRange", movementRange);
    f("smothMoveFactor", smothMoveFactor);
    f("direction", direction);
    f("vel", vel);
    f("targetPosition", targetPosition);
    f("targetRotation", targetRotation);
    f("currentRotation", currentRotation);
    f("rotationVel", rotationVel);
    f("size", size);
    f("offsetSize", offsetSize);
    f("movingOffset", movingOffset);
    f("initialPosition", initialPosition);
    f("directionNotZero", directionNotZero);
}
