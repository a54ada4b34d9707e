/*
 * Spawns a batch of enemies from one coroutine: after an opening wait it repeats choosing a point,
 * showing the effect, pausing, and creating a randomly picked template. The population limit is
 * tested in StateCanBeExecuted and not again during the batch.
 */
#include "Scripts/AI/States/Attacks/EnemySummonEnemiesState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/States/Attacks/AttackStateSupport.h"
#include "Scripts/Mechanisms/WayPointsManager.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemySummonEnemiesState, "AI.States.EnemySummonEnemiesState")

namespace AI::States {

int EnemySummonEnemiesState::LivingEnemies() const {
    int n = 0;
    for (const EnemyBehaviour* enemy : world().FindAll<EnemyBehaviour>())
        if (!enemy->enemyIsDead && !enemy->gameObject().markedForRemoval()) ++n;
    return n;
}

// The count includes this enemy, hence the minus one. With a limit of 5, five living enemies give
// 4 < 5 and allow a batch, while six give 5 < 5 and refuse it.
bool EnemySummonEnemiesState::StateCanBeExecuted() { return LivingEnemies() - 1 < maxEnemiesNumber; }

engine::Routine EnemySummonEnemiesState::Summon() {
    co_await engine::Wait(feedbackDuration);
    if (enemies.empty()) {
        engine::Log::Error(gameObject().name() + ": EnemySummonEnemiesState has no enemies to summon");
        co_return;
    }
    for (int i = 0; i < enemiesNumberToSpawn; ++i) {
        // Chosen once per enemy so that the effect and the enemy share one place.
        const engine::Vec2 at = wayPointsManager ? wayPointsManager->GetRandomPoint() : Position2D(gameObject());
        if (feedBackPrefab) engine::Instantiate(*this, feedBackPrefab, {at.x, at.y, 0});
        co_await engine::Wait(0.2f);
        // The upper bound is exclusive: three templates give index 0, 1 or 2. An unset template
        // creates nothing, but its delays still pass.
        const engine::TemplateRef& pick = enemies[world().random().Range(0, static_cast<int>(enemies.size()))];
        if (pick) engine::Instantiate(*this, pick, {at.x, at.y, 0});
        co_await engine::Wait(delayBetweenSpanwns);
    }
}

void EnemySummonEnemiesState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("maxEnemiesNumber", maxEnemiesNumber);
    f("enemiesNumberToSpawn", enemiesNumberToSpawn);
    f("feedbackDuration", feedbackDuration);
    f("delayBetweenSpanwns", delayBetweenSpanwns);
    f("feedBackPrefab", feedBackPrefab);
    f("enemies", enemies);
    f("wayPointsManager", wayPointsManager);
}

}  // namespace AI::States
