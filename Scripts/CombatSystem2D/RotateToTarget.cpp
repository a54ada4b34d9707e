/*
 * Points an object at a tagged target by changing its z angle alone. Awake finds the target and
 * snaps to it, while Update eases after it once the Activation routine has set active. Both take
 * their angle from AngleToTarget, so the limits hold for the snap and the follow alike.
 */
#include "Scripts/CombatSystem2D/RotateToTarget.h"

#include <cmath>
#include <string>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(RotateToTarget, "RotateToTarget")

void RotateToTarget::Awake() {
    StartActivation();
    // Read before the snap below, so that GameRestarted returns to the authored angle and not to
    // the aimed one.
    initialRotation = transform().eulerAngles().z;
    target = world().FindWithTag(std::string(TagIdName(targetTag)));
    if (!target) return;
    const engine::Vec3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, e.y, AngleToTarget()});
}

void RotateToTarget::StartActivation() {
    // Ends an earlier countdown first, which could otherwise set active before the new delay is
    // over.
    StopAllRoutines();
    StartRoutine(Activation());
}

engine::Routine RotateToTarget::Activation() {
    active = false;
    co_await engine::Wait(activationDelay);
    active = true;
}

// Needs a live target: it is dereferenced unchecked, so callers test it first.
float RotateToTarget::AngleToTarget() const {
    const engine::Vec2 d = target->transform().position().xy() - transform().position().xy();
    float angle = std::atan2(d.y, d.x) * engine::kRad2Deg;
    // atan2 yields -180 to 180 degrees, so the limits belong in that range. With 0 and 90, an
    // angle of 120 becomes 90.
    if (minRotatation != -1 && maxRotatation != -1) angle = engine::Clamp(angle, minRotatation, maxRotatation);
    return angle;
}

void RotateToTarget::Update() {
    if (!target || !active) return;
    const engine::Vec3 e = transform().eulerAngles();
    // The shorter way round, a share of speed x frame time of it per frame.
    const float delta = engine::WrapAngle(AngleToTarget() - e.z + 180) - 180;
    // At speed 1 a 0.02 s frame closes 2% of the remaining gap; the clamp keeps a long frame from
    // overshooting.
    const float t = engine::Clamp01(speed * world().time().deltaTime);
    transform().SetEulerAngles({e.x, e.y, e.z + delta * t});
}

void RotateToTarget::GameRestarted() {
    StartActivation();
    const engine::Vec3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, e.y, initialRotation});
}

void RotateToTarget::Fields(engine::FieldVisitor& f) {
    f("speed", speed);
    f("activationDelay", activationDelay);
    f("minRotatation", minRotatation);
    f("maxRotatation", maxRotatation);
    f("target", target);
    f("targetTag", targetTag);
    f("initialRotation", initialRotation);
    f("active", active);
}
