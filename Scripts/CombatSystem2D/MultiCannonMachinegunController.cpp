/*
 * Attack calls BeginShoot and starts Firing, which picks its mode from deltaSecond. The single fan
 * ends the shooting state itself, while the bursts go on until isShooting is cleared elsewhere.
 */
#include "Scripts/CombatSystem2D/MultiCannonMachinegunController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(MultiCannonMachinegunController, "MultiCannonMachinegunController")

void MultiCannonMachinegunController::Attack() {
    BeginShoot();
    StartRoutine(Firing());
}

engine::Routine MultiCannonMachinegunController::Firing() {
    if (!isShooting) co_return;
    if (deltaSecond == 0) {
        ShootFan(cannonsNumber, initialAngle, deltaAngle);
        co_await engine::Wait(shootRate);
        StopShooting();
        co_return;
    }
    // The flag is read between bursts, so clearing it does not by itself cut short a burst under
    // way. With 3 fans, shootRate 0.2 and deltaSecond 1, a burst starts every 1.6 s.
    while (isShooting) {
        for (int i = 0; i < shootsPerDeltaSecond; ++i) {
            ShootFan(cannonsNumber, initialAngle, deltaAngle);
            co_await engine::Wait(shootRate);
        }
        co_await engine::Wait(deltaSecond);
    }
}

void MultiCannonMachinegunController::Fields(engine::FieldVisitor& f) {
    CombatRangedGameObject::Fields(f);
    f("deltaSecond", deltaSecond);
    f("shootsPerDeltaSecond", shootsPerDeltaSecond);
    f("cannonsNumber", cannonsNumber);
    f("deltaAngle", deltaAngle);
    f("initialAngle", initialAngle);
}
