/*
 * When TryBeginShoot accepts a trigger, Firing sends out its whole burst, waits out the cool-down
 * and only then calls StopShooting.
 */
#include "Scripts/CombatSystem2D/MultiCannonSemiAutomaticGunController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(MultiCannonSemiAutomaticGunController, "MultiCannonSemiAutomaticGunController")

void MultiCannonSemiAutomaticGunController::Attack() {
    if (TryBeginShoot()) StartRoutine(Firing());
}

engine::Routine MultiCannonSemiAutomaticGunController::Firing() {
    for (int i = 0; i < shootsPerDeltaSecond; ++i) {
        ShootFan(cannonsNumber, initialAngle, deltaAngle);
        // This wait follows the last fan too, so it adds to the cool-down: with 3 fans, shootRate
        // 0.1 and activationDelay 1, StopShooting comes 1.3 s after the first fan.
        co_await engine::Wait(shootRate);
    }
    co_await engine::Wait(activationDelay);
    StopShooting();
}

void MultiCannonSemiAutomaticGunController::Fields(engine::FieldVisitor& f) {
    CombatRangedGameObject::Fields(f);
    f("activationDelay", activationDelay);
    f("shootsPerDeltaSecond", shootsPerDeltaSecond);
    f("cannonsNumber", cannonsNumber);
    f("deltaAngle", deltaAngle);
    f("initialAngle", initialAngle);
}
