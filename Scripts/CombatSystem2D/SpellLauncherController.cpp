/*
 * Fires a single shot per accepted trigger; StopShooting follows after shootRate seconds, which
 * makes that the pause between shots.
 */
#include "Scripts/CombatSystem2D/SpellLauncherController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(SpellLauncherController, "SpellLauncherController")

void SpellLauncherController::Attack() {
    if (TryBeginShoot()) StartRoutine(Firing());
}

engine::Routine SpellLauncherController::Firing() {
    Shoot();
    co_await engine::Wait(shootRate);
    StopShooting();
}
