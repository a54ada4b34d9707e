/*
 * Fires a timed fan of shots in a routine. TryBeginShoot decides whether a sweep may start, and
 * StopShooting closes it after the cool-down.
 */
#include "Scripts/CombatSystem2D/RandomLauncherController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(RandomLauncherController, "RandomLauncherController")

void RandomLauncherController::Attack() {
    if (TryBeginShoot()) StartRoutine(Firing());
}

engine::Routine RandomLauncherController::Firing() {
    float angle = initialAngle;
    // Counting starts at 1: four cannons with the default angles fire three shots, at -48, -36 and
    // -24 degrees.
    for (int k = 1; k < cannonsNumber; ++k) {
        angle += deltaAngle;
        Shoot(CalculateShootDirection(angle));
        co_await engine::Wait(shootRate * 0.1f);
    }
    co_await engine::Wait(shootRate);
    StopShooting();
}

void RandomLauncherController::Fields(engine::FieldVisitor& f) {
    CombatRangedGameObject::Fields(f);
    f("cannonsNumber", cannonsNumber);
    f("deltaAngle", deltaAngle);
    f("initialAngle", initialAngle);
}
