/*
 * Walks the way points in one coroutine, creating a projectile at each and telling it to attack
 * after a delay, then finishes the state itself. Without a points manager the list is empty and
 * only the final wait runs.
 */
#include "Scripts/AI/States/Attacks/EnemySummonProjectilesState.h"

#include <vector>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/States/Attacks/AttackStateSupport.h"
#include "Scripts/CombatSystem2D/ProjectileGameObject.h"
#include "Scripts/Mechanisms/WayPointsManager.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemySummonProjectilesState, "AI.States.EnemySummonProjectilesState")

namespace AI::States {

engine::Routine EnemySummonProjectilesState::Summon() {
    const std::vector<engine::Vec2> points =
        pointsManager ? pointsManager->GetAllPoints() : std::vector<engine::Vec2>{};
    for (const engine::Vec2 point : points) {
        engine::Object* copy =
            projectilePrefab ? engine::Instantiate(*this, projectilePrefab, {point.x, point.y, 0}) : nullptr;
        // A copy without this component still appears but gets no attack order.
        if (auto* projectile = copy ? copy->GetComponent<ProjectileGameObject>() : nullptr)
            projectile->Attack(projectileAttackDelay);
        co_await engine::Wait(delayBetweenProjectiles);
    }
    // This comes on top of the pause after the last point: three points at the default delays
    // finish after 3 * 1 + 4 = 7 seconds.
    co_await engine::Wait(stateDelayFinish);
    FinishIfCurrent(*this);
}

void EnemySummonProjectilesState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("pointsManager", pointsManager);
    f("projectilePrefab", projectilePrefab);
    f("delayBetweenProjectiles", delayBetweenProjectiles);
    f("stateDelayFinish", stateDelayFinish);
    f("projectileAttackDelay", projectileAttackDelay);
}

}  // namespace AI::States
