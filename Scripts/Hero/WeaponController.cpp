/*
 * Runs a weapon emplacement's fire as two independent routines, one for projectile volleys and one
 * for the laser. Both loop while the shared `active` flag holds, and test it only between rounds,
 * so a round runs to its end unless the routines are stopped. Coming into view restarts both from
 * the beginning, and going out of view stops them and turns the laser off. Damage is separate: it
 * counts hits until the object is destroyed.
 */
#include "Scripts/Hero/WeaponController.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/DamageFeedbackEffect.h"
#include "Scripts/CombatSystem2D/PorjectileGameObject.h"
#include "Scripts/Mechanisms/LaserController.h"

ENGINE_REGISTER_COMPONENT(WeaponController, "WeaponController")

void WeaponController::StartFiring() {
    if (projectilePrefab) StartRoutine(Volley());
    if (laserGameObject) StartRoutine(LaserCycle());
}

void WeaponController::Activate() {
    active = true;
    StartFiring();
}

void WeaponController::ShootWeapon() {
    // Nothing in this class clears the flag again, so later starts, OnVisible included, also fire
    // a single round.
    shootExtern = true;
    Activate();
}

void WeaponController::Desactivate() {
    active = false;
    // The routines stop wherever they are waiting; the laser and laserIsActive keep the state they
    // had.
    StopAllRoutines();
}

void WeaponController::OnVisible() {
    engine::Log::Info("WEAPONCONTROLLER  OnVisible");
    active = true;
    StopAllRoutines();  // seen again: every volley starts from its beginning
    StartFiring();
    if (LaserController* laser = laserGameObject.get(); laser && laser->laserIsOn != laserIsActive) {
        if (laserIsActive)
            laser->Activate();
        else
            laser->Desactivate();
    }
}

void WeaponController::OnInvisible() {
    StopAllRoutines();
    active = false;
    if (LaserController* laser = laserGameObject.get()) laser->Desactivate();
    laserIsActive = false;  // the flag says what the laser shows: off
    engine::Log::Info("WEAPONCONTROLLER  OnInvisible");
}

engine::Routine WeaponController::Volley() {
    while (active && projectilePrefab) {
        // The angle is read once per volley, so a turn in the middle of one only affects the next.
        const float theta = transform().eulerAngles().z * engine::kDeg2Rad;
        for (int i = 0; i < projectilesNumberPerShoot; ++i) {
            engine::Vec2 direction{std::cos(theta), std::sin(theta)};
            // A parent turned about y by 180 degrees, give or take 1, counts as mirrored: an aim
            // of (1, 0) becomes (-1, 0).
            if (const engine::Object* parent = gameObject().parent())
                if (std::fabs(parent->transform().eulerAngles().y - 180) < 1) direction = -direction;
            const engine::Object* muzzle = pivot.get();
            const engine::Vec3 at = (muzzle ? muzzle->transform() : transform()).position();
            if (engine::Object* shot = engine::Instantiate(world(), projectilePrefab, {at.x, at.y, 0})) {
                if (auto* projectile = shot->GetComponent<PorjectileGameObject>())
                    projectile->ApplyForce(direction * shootForce);
                else
                    engine::Log::Error(gameObject().path() +
                                       ": the emplacement's projectile has no PorjectileGameObject");
            }
            // The wait also follows the last shot. With the defaults, shots leave at 0 and 2 s,
            // and the next volley starts at 2 + 2 + 2 = 6 s.
            co_await engine::Wait(delayBetweenShoots);
        }
        if (shootExtern) active = false;
        co_await engine::Wait(shootRateDelay);
    }
}

engine::Routine WeaponController::LaserCycle() {
    while (active) {
        LaserController* laser = laserGameObject.get();
        if (!laser) co_return;
        // If the laser is already marked as on, the cycle skips the lit phase and begins by
        // switching it off.
        if (!laserIsActive) {
            laser->Activate();
            laserIsActive = true;
            co_await engine::Wait(activeDuration);
        }
        // The handle is read again because the laser may have been destroyed during the wait.
        if (LaserController* still = laserGameObject.get()) still->Desactivate();
        laserIsActive = false;
        co_await engine::Wait(inactiveDuration);
        if (shootExtern) active = false;
    }
}

void WeaponController::TakeDamage(int) {
    // Destroy only marks the object, so without this test another blow could spawn destroyPrefab
    // twice.
    if (gameObject().markedForRemoval()) return;  // a second blow in the frame it broke
    // The damage amount is ignored: with health 4, the fourth hit destroys it.
    health -= 1;
    if (DamageFeedbackEffect* flash = damageFeedbackEffect.get()) flash->PlayDamageEffect();
    if (health > 0) return;
    const engine::Vec3 at = transform().position();
    if (destroyPrefab) engine::Instantiate(world(), destroyPrefab, {at.x, at.y, 0});
    world().Destroy(&gameObject());
}

void WeaponController::Fields(engine::FieldVisitor& f) {
    f("damageFeedbackEffect", damageFeedbackEffect);
    f("destroyPrefab", destroyPrefab);
    f("health", health);
    f("pivot", pivot);
    f("projectilePrefab", projectilePrefab);
    f("laserGameObject", laserGameObject);
    f("laserIsActive", laserIsActive);
    f("activeDuration", activeDuration);
    f("inactiveDuration", inactiveDuration);
    f("shootForce", shootForce);
    f("shootRateDelay", shootRateDelay);
    f("delayBetweenShoots", delayBetweenShoots);
    f("projectilesNumberPerShoot", projectilesNumberPerShoot);
    f("active", active);
    f("shootExtern", shootExtern);
}
