/*
 * Flies towards an object's position plus an offset, read again on each update so that a moving
 * target is followed, and finishes within maxDistance. SetDestination has to supply the target for
 * the flight to happen; OnExitState clears what the enemy looks at but keeps the destination.
 */
#include "Scripts/AI/States/Flying/EnemyFlyToPositionState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyFlyToPositionState, "AI.States.EnemyFlyToPositionState")

namespace AI::States {

void EnemyFlyToPositionState::SetDestination(engine::Object* target) {
    EnemyBehaviour* enemy = enemyBehaviour();
    if (enemy) ENEMY_LOG(enemy, " EnemyFlyToPositionState SetDestination");
    destination.Reset(target);
    // The look is set by this call, not on entry, and leaving the state clears it, so a later
    // flight needs a new call to look at its target.
    if (canLookAtTarget && enemy) enemy->SetLookAt(target);
}

void EnemyFlyToPositionState::OnEnterState() {
    Log("EXECUTION OF : EnemyFlyToPositionState", __func__, __FILE__, __LINE__);
    lastDirection = direction;
}

void EnemyFlyToPositionState::OnUpdateState() {
    EnemyBehaviour* enemy = enemyBehaviour();
    engine::Object* target = destination.get();
    // With no target the state finishes at once instead of leaving the enemy hovering.
    if (!target) {
        if (enemy) enemy->StateFinished();
        return;
    }
    // Mirrored by facing: with an offset of 2 and a target at x = 10, an enemy looking right aims
    // for 8 and one looking left for 12.
    _offset = {AI::States::LooksRight(gameObject()) ? -offset.x : offset.x, offset.y};
    direction = Position2D(*target) + _offset - Position2D(gameObject());
    distance = direction.Length();
    // An update either moves or finishes: at a distance of 0.25 with the default 0.3 the enemy
    // stays where it is and is not snapped to the exact point.
    if (distance > maxDistance)
        transform().Translate(engine::Vec3(direction.Normalized() * (speed * deltaTime())));
    else if (enemy)
        enemy->StateFinished();
    lastDirection = direction;
}

void EnemyFlyToPositionState::OnExitState() {
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->targetToLook.Reset();
}

void EnemyFlyToPositionState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("speed", speed);
    f("offset", offset);
    f("maxDistance", maxDistance);
    f("distance", distance);
    f("canLookAtTarget", canLookAtTarget);
    f("destination", destination);
    f("direction", direction);
    f("lastDirection", lastDirection);
    f("_offset", _offset);
}

}  // namespace AI::States
