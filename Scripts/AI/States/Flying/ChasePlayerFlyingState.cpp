/*
 * Steers the enemy towards the hero's position plus an offset, worked out anew on each update, and
 * finishes once it is within maxDistance. CalculateDirection is the shared step: the start test
 * and the update both call it to refresh direction and distance. OnEnterState draws currentOffset,
 * so a start test made before entry measures with the offset of the previous run.
 */
#include "Scripts/AI/States/Flying/ChasePlayerFlyingState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"

ENGINE_REGISTER_COMPONENT(AI::States::ChasePlayerFlyingState, "AI.States.ChasePlayerFlyingState")
ENGINE_REGISTER_COMPONENT(CombatSystem2D::EnemyChasePlayerFlyingState, "CombatSystem2D.EnemyChasePlayerFlyingState")
ENGINE_REGISTER_COMPONENT(CombatSystem2D::FinalBossChasePlayerFlyingState,
                          "CombatSystem2D.FinalBossChasePlayerFlyingState")

namespace AI::States {

void ChasePlayerFlyingState::OnEnterState() {
    lastDirection = direction;
    if (canLookAtTarget)
        if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->SetLookAtPlayer();
    engine::Random& random = world().random();
    // A maximum of zero or less fixes the offset on that axis. With offset.x 2, an offsetMax.x of
    // 5 draws a value between 2 and 5, while 0 gives exactly 2.
    currentOffset.x = offsetMax.x > 0 ? random.Range(offset.x, offsetMax.x) : offset.x;
    currentOffset.y = offsetMax.y > 0 ? random.Range(offset.y, offsetMax.y) : offset.y;
}

void ChasePlayerFlyingState::CalculateDirection() {
    engine::Object* player = hero();
    if (!player) return;
    // The side is mirrored by facing, so a positive x stops the enemy short of a hero it faces:
    // looking right at a hero at x = 10 with an offset of 2, it aims for 8.
    _offset = {AI::States::LooksRight(gameObject()) ? -currentOffset.x : currentOffset.x, currentOffset.y};
    direction = Position2D(*player) + _offset - Position2D(gameObject());
    distance = direction.Length();
}

bool ChasePlayerFlyingState::ExecuteStateByTrigger() {
    // An unset probe never triggers the state here, whereas in StateCanBeExecuted it means no
    // vision limit.
    return onlyExternExecution && enemyVision && Touches(enemyVision);
}

bool ChasePlayerFlyingState::StateCanBeExecuted() {
    CalculateDirection();
    if (enemyVision && !Touches(enemyVision)) return false;
    return distance > maxDistance;
}

void ChasePlayerFlyingState::OnUpdateState() {
    if (hero()) {
        CalculateDirection();
        if (distance > maxDistance) {
            // Normalizing keeps the speed the same at any distance: speed 10 over a 0.02 second
            // frame moves 0.2 units.
            transform().Translate(engine::Vec3(direction.Normalized() * (speed * deltaTime())));
        } else if (EnemyBehaviour* enemy = enemyBehaviour()) {
            enemy->StateFinished();
        }
    }
    lastDirection = direction;
}

void ChasePlayerFlyingState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("speed", speed);
    f("offset", offset);
    f("offsetMax", offsetMax);
    f("maxDistance", maxDistance);
    f("distance", distance);
    f("canLookAtTarget", canLookAtTarget);
    f("enemyVision", enemyVision);
    f("direction", direction);
    f("lastDirection", lastDirection);
    f("_offset", _offset);
    f("currentOffset", currentOffset);
}

}  // namespace AI::States
