/*
 * When TryBeginShoot accepts a trigger, Firing sends out one fan, waits shootRate and then calls
 * StopShooting.
 */
#include "Scripts/CombatSystem2D/MultiCannonGunController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(MultiCannonGunController, "MultiCannonGunController")

void MultiCannonGunController::Attack() {
    if (TryBeginShoot()) StartRoutine(Firing());
}

engine::Routine MultiCannonGunController::Firing() {
    // With the default fields the two barrels point at -60 and -48 before any mirroring.
    ShootFan(cannonsNumber, initialAngle, deltaAngle);
    co_await engine::Wait(shootRate);
    StopShooting();
}

void MultiCannonGunController::Fields(engine::FieldVisitor& f) {
    CombatRangedGameObject::Fields(f);
    f("cannonsNumber", cannonsNumber);
    f("deltaAngle", deltaAngle);
    f("initialAngle", initialAngle);
}
