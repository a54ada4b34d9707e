/*
 * Moves the enemy vertically towards a height just short of the hero's. CalculateDirection() fills
 * direction and distance, StateCanBeExecuted() weighs them against the block, wall and vision
 * probes, and OnUpdateState() climbs or reports the state finished. Whether a body or the
 * transform is moved is settled on entry.
 */
#include "Scripts/AI/States/Walking/EnemyClimbState.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyClimbState, "AI.States.EnemyClimbState")

namespace AI::States {

void EnemyClimbState::OnEnterState() {
    isUsingRigidbody = GetComponent<engine::Rigidbody2D>() != nullptr;
    if (canLookAtPlayer)
        if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->SetLookAtPlayer();
}

void EnemyClimbState::CalculateDirection() {
    engine::Object* player = hero();
    if (!player) return;
    const engine::Vec2 own = Position2D(gameObject());
    const engine::Vec2 target = Position2D(*player);
    // The offset is taken on the enemy's side of the hero: from y 4 to a hero at 10 with offsetY
    // 2, the aim is 8 and the distance 4. Above the hero the sign flips and the aim is 12.
    currentOffsetY = -StateSign((target - own).Normalized().y) * offsetY;
    const engine::Vec2 aim = target + engine::Vec2{0, currentOffsetY};
    direction = (aim - own).Normalized();
    direction.x = 0;
    distance = std::fabs(aim.y - own.y);
    // The sideways gap was part of the normalizing and slows the climb; below 0.2 the full speed
    // is used, so a hero far to the side does not stall it.
    if (std::fabs(direction.y) < 0.2f) direction.y = StateSign(direction.y);
}

bool EnemyClimbState::StateCanBeExecuted() {
    CalculateDirection();
    const bool upBlocked = Touches(upBlockChecker);
    const bool possible = distance > minDistance && !upBlocked && !Touches(downBlockChecker);
    if (upBlocked)
        if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->OnWayIsBlocked();
    // The vision probe is optional but the wall probe is not: a missing one never touches, and the
    // state is then refused.
    return possible && (!enemyVision || Touches(enemyVision)) && Touches(wallChecker);
}

void EnemyClimbState::OnUpdateState() {
    if (!hero()) return;
    CalculateDirection();
    if (!StateCanBeExecuted()) {
        if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->StateFinished();
        return;
    }
    // Sideways velocity is left as it is; only the climb is set.
    engine::Rigidbody2D* rb = isUsingRigidbody ? GetComponent<engine::Rigidbody2D>() : nullptr;
    if (rb)
        rb->SetVelocity({rb->velocity().x, direction.y * speed});
    else
        transform().Translate(engine::Vec3(direction * (speed * deltaTime())));
}

void EnemyClimbState::OnExitState() {
    // Stops the climb speed from outliving the state.
    if (isUsingRigidbody)
        if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({0, 0});
}

void EnemyClimbState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("upBlockChecker", upBlockChecker);
    f("downBlockChecker", downBlockChecker);
    f("wallChecker", wallChecker);
    f("speed", speed);
    f("offsetY", offsetY);
    f("minDistance", minDistance);
    f("canWalkInReverse", canWalkInReverse);
    f("canLookAtPlayer", canLookAtPlayer);
    f("enemyVision", enemyVision);
    f("distance", distance);
    f("direction", direction);
    f("currentOffsetY", currentOffsetY);
    f("isUsingRigidbody", isUsingRigidbody);
}

}  // namespace AI::States
