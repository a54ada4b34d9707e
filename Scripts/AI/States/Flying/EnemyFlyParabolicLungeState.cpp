/*
 * Flies along a line fixed on entry and reverses its vertical part near the hero's recorded
 * height. Only the height difference is measured, so sideways distance plays no part in turning or
 * finishing.
 */
#include "Scripts/AI/States/Flying/EnemyFlyParabolicLungeState.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyFlyParabolicLungeState, "AI.States.EnemyFlyParabolicLungeState")

namespace AI::States {

void EnemyFlyParabolicLungeState::OnEnterState() {
    engine::Object* player = hero();
    if (!player) return;
    targetPosition = Position2D(*player);
    direction = (targetPosition - Position2D(gameObject())).Normalized();  // zero when on top of the hero
}

void EnemyFlyParabolicLungeState::OnUpdateState() {
    distance = std::fabs(targetPosition.y - transform().position().y);
    const float dt = deltaTime();
    // A direction of (0.6, -0.8) with moveSpeed (5, 10) moves 3 units right and 8 down per second.
    transform().Translate({moveSpeed.x * direction.x * dt, moveSpeed.y * direction.y * dt, 0});
    // Only y is reversed, so the sideways travel goes on and the path makes a V.
    if (distance < minDistance && !goUp) {
        goUp = true;
        direction.y = -direction.y;
    }
    // goUp is needed here: a lunge begun 15 units above the hero already exceeds the default 12
    // and would otherwise end before its descent.
    if (distance > maxDistance && goUp)
        if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->StateFinished();
}

void EnemyFlyParabolicLungeState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("moveSpeed", moveSpeed);
    f("direction", direction);
    f("distance", distance);
    f("minDistance", minDistance);
    f("maxDistance", maxDistance);
    f("targetPosition", targetPosition);
    f("goUp", goUp);
}

}  // namespace AI::States
