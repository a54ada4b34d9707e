/*
 * Moves its object by changing the position directly each frame: StartMove picks a unit direction
 * and switches motion on, Update shifts the object until it drops below kFallenHeight, and
 * ReturnToIniPos puts it back and switches motion off. Awake must run before the first return,
 * since it records the place to go back to.
 */
#include "Scripts/CombatSystem2D/ThrowableObject.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(ThrowableObject, "ThrowableObject")

void ThrowableObject::Awake() { initPos = transform().position().xy(); }

void ThrowableObject::StartMove(MoveTrapDirection moveTrapDirection, float moveSpeed) {
    switch (moveTrapDirection) {
        case MoveTrapDirection::Right:
            direction = {1, 0};
            break;
        case MoveTrapDirection::Left:
            direction = {-1, 0};
            break;
        case MoveTrapDirection::Up:
            direction = {0, 1};
            break;
        case MoveTrapDirection::Down:
            direction = {0, -1};
            break;
        default:
            break;
    }
    speed = moveSpeed;
    ableToMove = true;
}

void ThrowableObject::Update() {
    if (!ableToMove) return;
    transform().Translate(engine::Vec3(direction * speed * world().time().deltaTime));
    // Only height is tested, so a throw to the side goes on until another caller returns it.
    if (transform().position().y < kFallenHeight) ReturnToIniPos();
}

void ThrowableObject::ReturnToIniPos() {
    ableToMove = false;
    transform().SetPosition({initPos.x, initPos.y, 0});
}

void ThrowableObject::Fields(engine::FieldVisitor& f) {
    f("ableToMove", ableToMove);
    f("speed", speed);
    f("direction", direction);
}
