/*
 * Update moves the block along direction at speed while ableToMove is set. The other methods only
 * change that shared state: StartMove at once, ReturnMove and StopAfter from routines that wait
 * first. StartMove has to come before ReturnMove takes effect, as the return reverses the
 * direction it set.
 */
#include "Scripts/Mechanisms/MoveTrap.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(MoveTrap, "MoveTrap")

void MoveTrap::Awake() { initPos = transform().position().xy(); }

void MoveTrap::StartMove(MoveTrapDirection moveDirection, float moveSpeed) {
    direction = MoveTrapDirectionVector(moveDirection, direction);
    speed = moveSpeed;
    ableToMove = true;
}

void MoveTrap::ReturnMove(float delay, float backSpeed) { StartRoutine(_ReturnMove(delay, backSpeed)); }

void MoveTrap::StopAfter(float delay) { StartRoutine(_StopAfter(delay)); }

engine::Routine MoveTrap::_ReturnMove(float delay, float backSpeed) {
    co_await engine::Wait(delay);
    // Reversing the vector leads home only along the line it left by. ableToMove is untouched, so
    // a block that has already stopped stays where it is.
    direction = -direction;
    returnToOriginalPosition = true;
    speed = backSpeed;
}

engine::Routine MoveTrap::_StopAfter(float delay) {
    co_await engine::Wait(delay);
    ableToMove = false;
}

void MoveTrap::Update() {
    if (!ableToMove) return;
    const engine::Vec2 at = transform().position().xy();
    // Tested before moving too, so a block told to return while still at its start does not set
    // off again.
    if (returnToOriginalPosition && engine::Vec2::Distance(at, initPos) <= kArrivedDistance) {
        Arrive();
        return;
    }
    // Ends a flight that nothing else stops; this frame's step is still taken.
    if (engine::Vec2::Distance(at, initPos) > kStrayDistance) ableToMove = false;
    const engine::Vec2 step = direction * (speed * world().time().deltaTime);
    transform().Translate({step.x, step.y, 0});
    if (!returnToOriginalPosition) return;
    // Back home as soon as it is within reach, or when the step carried it past its start (a slow
    // frame does that easily): it rests on the start itself.
    const engine::Vec2 now = transform().position().xy();
    // Example: home at x 0, a step of -0.5 takes the block from 0.3 to -0.2. That is outside 0.1,
    // but home now lies behind it: 0.2 * -0.5 is negative, so it arrives.
    if (engine::Vec2::Distance(now, initPos) <= kArrivedDistance || engine::Vec2::Dot(initPos - now, step) < 0)
        Arrive();
}

void MoveTrap::Arrive() {
    ableToMove = false;
    transform().SetPosition({initPos.x, initPos.y, 0});
}

void MoveTrap::Fields(engine::FieldVisitor& f) {
    f("moveTrapDirection", moveTrapDirection);
    f("ableToMove", ableToMove);
    f("returnDelay", returnDelay);
    f("speed", speed);
    f("returnSpeed", returnSpeed);
    f("direction", direction);
    f("returnToOriginalPosition", returnToOriginalPosition);
    f("initPos", initPos);
}
