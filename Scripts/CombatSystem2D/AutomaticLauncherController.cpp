/*
 * Fires from a routine that Attack starts and that loops while isShooting holds.
 */
#include "Scripts/CombatSystem2D/AutomaticLauncherController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(AutomaticLauncherController, "AutomaticLauncherController")

void AutomaticLauncherController::Attack() {
    // Set before the routine starts, because its loop tests the flag first.
    isShooting = true;
    StartRoutine(Firing());
}

engine::Routine AutomaticLauncherController::Firing() {
    while (isShooting) {
        if (deltaSecond == 0) {
            Shoot();
            co_await engine::Wait(shootRate);
            continue;
        }
        // The last shot is also followed by shootRate: 3 shots at 0.1 with a pause of 1 start
        // bursts about 1.3 seconds apart.
        for (int i = 0; i < shootsPerDeltaSecond; ++i) {
            Shoot();
            co_await engine::Wait(shootRate);
        }
        co_await engine::Wait(deltaSecond);
    }
}

void AutomaticLauncherController::Fields(engine::FieldVisitor& f) {
    CombatRangedGameObject::Fields(f);
    f("deltaSecond", deltaSecond);
    f("shootsPerDeltaSecond", shootsPerDeltaSecond);
}
