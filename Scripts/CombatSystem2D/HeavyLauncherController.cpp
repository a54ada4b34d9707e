/*
 * When TryBeginShoot accepts a trigger, Firing shoots once, waits shootRate and only then calls
 * StopShooting to end the shot.
 */
#include "Scripts/CombatSystem2D/HeavyLauncherController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(HeavyLauncherController, "HeavyLauncherController")

void HeavyLauncherController::Attack() {
    if (TryBeginShoot()) StartRoutine(Firing());
}

engine::Routine HeavyLauncherController::Firing() {
    Shoot();
    co_await engine::Wait(shootRate);
    StopShooting();
}
