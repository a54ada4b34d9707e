/*
 * Update starts the _Spawn routine when the place is active, has no living enemy and has no spawn
 * under way. The routine and Update share startSpawn as a lock, while currentEnemy tells whether
 * the last copy still exists. Visibility switches the whole cycle on and off.
 */
#include "Scripts/AI/SpawnSystem/Respawner.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/Flying/EnemyFlyToPositionState.h"

ENGINE_REGISTER_COMPONENT(AI::SpawnSystem::Respawner, "AI.SpawnSystem.Respawner")

namespace AI::SpawnSystem {

// Both points are put on z = 0, so enemies are created and sent within one plane.
void Respawner::Awake() {
    const engine::Vec3 own = transform().position();
    transform().SetPosition({own.x, own.y, 0});
    if (engine::Object* target = targetPosition.get()) {
        const engine::Vec3 at = target->transform().position();
        target->transform().SetPosition({at.x, at.y, 0});
    }
}

void Respawner::OnInvisible() {
    active = false;
    StopAllRoutines();
    // The stopped routine can no longer clear this flag itself; left true, it would block every
    // later spawn.
    startSpawn = false;
}

void Respawner::Update() {
    if (active && !currentEnemy && !startSpawn) StartRoutine(_Spawn());
}

engine::Routine Respawner::_Spawn() {
    // Raised before the first wait, so later updates don't start a second spawn during the delay.
    startSpawn = true;
    co_await engine::Wait(spawnDelay);
    const engine::Vec3 at = transform().position();
    if (spawnEffect) engine::Instantiate(world(), spawnEffect, at);
    if (enemyPrefab) {
        engine::Object* enemy = engine::Instantiate(world(), enemyPrefab, at, transform().eulerAngles());
        currentEnemy.Reset(enemy);
        if (enemy) ++spawnCount;
        // With both waits at 2, a flyer gets its destination 4 seconds after the routine began.
        // startSpawn stays true throughout, so an enemy killed during this wait is replaced only
        // after the routine ends.
        co_await engine::Wait(waitExecution);
        // Read again after the wait: the enemy may have been killed meanwhile.
        if (engine::Object* alive = currentEnemy.get()) {
            auto* behaviour = alive->GetComponent<EnemyBehaviour>();
            auto* fly = alive->GetComponent<AI::States::EnemyFlyToPositionState>();
            if (behaviour && fly) {
                fly->SetDestination(targetPosition.get());
                behaviour->ForceExecuteState<AI::States::EnemyFlyToPositionState>();
            }
        }
    }
    startSpawn = false;
}

void Respawner::Fields(engine::FieldVisitor& f) {
    f("spawnDelay", spawnDelay);
    f("waitExecution", waitExecution);
    f("currentEnemy", currentEnemy);
    f("enemyPrefab", enemyPrefab);
    f("spawnEffect", spawnEffect);
    f("targetPosition", targetPosition);
    f("startSpawn", startSpawn);
    f("active", active);
}

}  // namespace AI::SpawnSystem
