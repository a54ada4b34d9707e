/*
 * Runs one coroutine per entry that waits, makes a copy of the template at the pivot, plays the
 * sound and then either finishes the state or raises checkNumberOfProjectiles.
 */
#include "Scripts/AI/FinalBosses/Patterns/OneShootState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(AlienBoss::LaunchFireWaveState, "AlienBoss.LaunchFireWaveState")

void OneShootState::OnEnterState() {
    checkNumberOfProjectiles = false;
    StartRoutine(_Shoot());
}

// Stopping the routine here lets _Shoot call StateFinished without checking that the state is
// still current.
void OneShootState::OnExitState() { StopAllRoutines(); }

engine::Routine OneShootState::_Shoot() {
    co_await engine::Wait(stateExecuteDelay);
    // The pivot is looked up after the delay, so the copy appears where the pivot is at that
    // moment.
    if (engine::Object* from = pivot.get(); from && firePrefab) {
        const engine::Vec3 at = from->transform().position();
        if (engine::Instantiate(world(), firePrefab, {at.x, at.y, 0})) ++shotsFired;
    }
    // Played even when no copy was made.
    if (AudioManager* audio = AudioManager::instance(); audio && launchSfx) audio->PlaySfx(launchSfx);
    co_await engine::Wait(stateExitTime);
    if (stateExitTime > 0) {
        co_await engine::Wait(stateExitTime);
        if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->StateFinished();
        co_return;
    }
    // Reached with an exit time of zero or less; this routine then leaves StateFinished uncalled.
    checkNumberOfProjectiles = true;
}

void OneShootState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("pivot", pivot);
    f("firePrefab", firePrefab);
    f("shootForce", shootForce);
    f("projectileAliveDuration", projectileAliveDuration);
    f("launchSfx", launchSfx);
    f("checkNumberOfProjectiles", checkNumberOfProjectiles);
    f("projectilesNumber", projectilesNumber);
}
