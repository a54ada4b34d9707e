/*
 * Fires a fixed burst from one routine, started when TryBeginShoot accepts the trigger and closed
 * by StopShooting.
 */
#include "Scripts/CombatSystem2D/SemiAutomaticLauncherController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(SemiAutomaticLauncherController, "SemiAutomaticLauncherController")

void SemiAutomaticLauncherController::Attack() {
    if (TryBeginShoot()) StartRoutine(Firing());
}

engine::Routine SemiAutomaticLauncherController::Firing() {
    for (int i = 0; i < shootsPerDeltaSecond; ++i) {
        Shoot();
        // The pause follows the last shot too: 3 shots at 0.2 with a cool-down of 1 fall at 0, 0.2
        // and 0.4, and StopShooting comes at 1.6.
        co_await engine::Wait(shootRate);
    }
    co_await engine::Wait(activationDelay);
    StopShooting();
}

void SemiAutomaticLauncherController::Fields(engine::FieldVisitor& f) {
    CombatRangedGameObject::Fields(f);
    f("activationDelay", activationDelay);
    f("shootsPerDeltaSecond", shootsPerDeltaSecond);
}
