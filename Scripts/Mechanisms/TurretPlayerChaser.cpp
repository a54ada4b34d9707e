/*
 * Turns the turret about z towards the hero a little each frame, once a delay routine has raised
 * `active`. Creation and restart both start that routine, and Update does nothing while the flag
 * is down or no hero exists.
 */
#include "Scripts/Mechanisms/TurretPlayerChaser.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Mechanisms/TurnAngles.h"

ENGINE_REGISTER_COMPONENT(TurretPlayerChaser, "TurretPlayerChaser")

void TurretPlayerChaser::Awake() {
    StartRoutine(Activation());
    initialRotation = transform().eulerAngles().z;
}

engine::Routine TurretPlayerChaser::Activation() {
    active = false;
    co_await engine::Wait(activationDelay);
    active = true;
}

void TurretPlayerChaser::GameRestarted() {
    // A wait still running from before would raise `active` too early and cut the new delay short.
    StopAllRoutines();
    StartRoutine(Activation());
    engine::Vec3 e = transform().eulerAngles();
    e.z = initialRotation;
    transform().SetEulerAngles(e);
}

void TurretPlayerChaser::Update() {
    const PlayerController* hero = PlayerController::instance();
    if (!hero || !active) return;
    float target = mechanisms::AngleOf(hero->transform().position().xy() - transform().position().xy());
    // Both limits must differ from -1 to count; with 30 and 120, a target of 150 becomes 120.
    if (minRotatation != -1 && maxRotatation != -1) target = engine::Clamp(target, minRotatation, maxRotatation);
    engine::Vec3 e = transform().eulerAngles();
    e.z = mechanisms::SlerpAngle(e.z, target, speed * world().time().deltaTime);
    transform().SetEulerAngles(e);
}

void TurretPlayerChaser::Fields(engine::FieldVisitor& f) {
    f("speed", speed);
    f("activationDelay", activationDelay);
    f("minRotatation", minRotatation);
    f("maxRotatation", maxRotatation);
    f("initialRotation", initialRotation);
    f("active", active);
}
