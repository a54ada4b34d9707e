/*
 * Fires rounds of projectiles from a pivot in a coroutine chosen by the shape on entry. Both
 * routines work out a unit direction, hand it to Fire, which makes the copy and launches it, and
 * end in _EndRain. That either finishes the state after the exit time or raises
 * checkNumberOfProjectiles. Leaving the state stops the routines, which cuts a rain short between
 * shots.
 */
#include "Scripts/AI/FinalBosses/Patterns/BulletRainState.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/CombatSystem2D/Projectiles/ProjectileBehaviour.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

// The seven derived classes add no code of their own, so they differ from the base just in their
// registered name and field values.
ENGINE_REGISTER_COMPONENT(BulletRainState, "BulletRainState")
ENGINE_REGISTER_COMPONENT(HeadBoss::LaunchFireChaserState, "HeadBoss.LaunchFireChaserState")
ENGINE_REGISTER_COMPONENT(HeadBoss::LaunchSpiralBulletsState, "HeadBoss.LaunchSpiralBulletsState")
ENGINE_REGISTER_COMPONENT(DraculaBoss::CircularBulletRainState, "DraculaBoss.CircularBulletRainState")
ENGINE_REGISTER_COMPONENT(DraculaBoss::SpiralBulletRainState, "DraculaBoss.SpiralBulletRainState")
ENGINE_REGISTER_COMPONENT(DraculaBoss::LeftHandShootState, "DraculaBoss.LeftHandShootState")
ENGINE_REGISTER_COMPONENT(DraculaBoss::RightHandShootState, "DraculaBoss.RightHandShootState")
ENGINE_REGISTER_COMPONENT(AlienBoss::CircularBulletRainState, "AlienBoss.CircularBulletRainState")

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void BulletRainState::OnEnterState() {
    checkNumberOfProjectiles = false;
    shotsFired = 0;
    if (shootShape == ShootShape::Circle)
        StartRoutine(_CircleRain());
    else if (shootShape == ShootShape::Ray)
        StartRoutine(_RayRain());
}

void BulletRainState::OnExitState() { StopAllRoutines(); }

// A copy at the pivot; one that moves by itself is sent along the shot.
void BulletRainState::Fire(engine::Vec2 shot) {
    // Played before the checks below, so a shot without a pivot or template is still heard but not
    // counted.
    if (AudioManager* audio = AudioManager::instance(); audio && launchSfx) audio->PlaySfx(launchSfx);
    engine::Object* from = pivot.get();
    if (!from || !firePrefab) return;
    const engine::Vec3 at = from->transform().position();
    engine::Object* copy = engine::Instantiate(world(), firePrefab, {at.x, at.y, 0});
    if (!copy) return;
    ++shotsFired;
    // The shot has length 1, so shootForce is the resulting speed: 12 at 90 degrees gives about
    // (0, 12). A copy without this component stays where it was made, as far as this state is
    // concerned.
    if (auto* projectile = copy->GetComponentInChildren<Projectiles::ProjectileBehaviour>())
        projectile->Shoot({shot.x * shootForce, shot.y * shootForce});
}

engine::Routine BulletRainState::_CircleRain() {
    co_await engine::Wait(stateExecuteDelay);
    // Fewer than one shot a round would never get round the circle.
    const float deltaAngle = 360.0f / static_cast<float>(std::max(1, shootsPerRound));
    // Read once for the whole rain, so turning the pivot midway does not turn the circle.
    const float ini = pivot ? pivot->transform().eulerAngles().z : 0.0f;
    for (int i = 0; i < shootRounds; ++i) {
        // With the pivot at 0 and four shots a round the step is 90: the first round fires at 0,
        // 90, 180 and 270, the second at 10, 100, 190 and 280.
        for (float a = ini + 10.0f * static_cast<float>(i); a < 360.0f; a += deltaAngle) {
            direction = {std::cos(a * kDegToRad), std::sin(a * kDegToRad)};
            Fire(direction);
            // With no delay the loop does not suspend, and the whole round leaves at once.
            if (delayBetweenShoots > 0) co_await engine::Wait(delayBetweenShoots);
        }
        co_await engine::Wait(shootRoundDelay);
    }
    co_await _EndRain();
}

engine::Routine BulletRainState::_RayRain() {
    co_await engine::Wait(stateExecuteDelay);
    for (int i = 0; i < shootRounds; ++i) {
        for (int k = 0; k < shootsPerRound; ++k) {
            // Read anew for each shot, so a turning pivot sweeps the ray.
            if (engine::Object* from = pivot.get()) {
                const float z = from->transform().eulerAngles().z * kDegToRad;
                direction = {std::cos(z), std::sin(z)};
            }
            Fire(direction);
            if (delayBetweenShoots > 0) co_await engine::Wait(delayBetweenShoots);
        }
        co_await engine::Wait(shootRoundDelay);
    }
    co_await _EndRain();
}

engine::Routine BulletRainState::_EndRain() {
    // No check for the current state is needed after the wait, because OnExitState has stopped the
    // routine by then.
    if (stateExitTime > 0) {
        co_await engine::Wait(stateExitTime);
        if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->StateFinished();
        co_return;
    }
    checkNumberOfProjectiles = true;
}

void BulletRainState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("shootShape", shootShape);
    f("angle", angle);
    f("baseRadius", baseRadius);
    f("pivot", pivot);
    f("firePrefab", firePrefab);
    f("delayBetweenShoots", delayBetweenShoots);
    f("shootRoundDelay", shootRoundDelay);
    f("shootsPerRound", shootsPerRound);
    f("shootRounds", shootRounds);
    f("shootForce", shootForce);
    f("shootAliveDuration", shootAliveDuration);
    f("launchSfx", launchSfx);
    f("checkNumberOfProjectiles", checkNumberOfProjectiles);
    f("projectilesNumber", projectilesNumber);
    f("direction", direction);
}
