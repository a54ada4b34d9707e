/*
 * When TryBeginShoot accepts a trigger, Firing shoots once and calls StopShooting after shootRate
 * has passed.
 */
#include "Scripts/CombatSystem2D/OneShootController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(OneShootController, "OneShootController")

void OneShootController::Attack() {
    if (TryBeginShoot()) StartRoutine(Firing());
}

engine::Routine OneShootController::Firing() {
    Shoot();
    co_await engine::Wait(shootRate);
    StopShooting();
}
