/*
 * Walks the object along its own right axis on each state update and turns it by writing a yaw of
 * 0 or 180 to the shared EnemyBehaviour.
 */
#include "Scripts/AI/States/Walking/WalkRightLeftState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"

ENGINE_REGISTER_COMPONENT(AI::States::WalkRightLeftState, "AI.States.WalkRightLeftState")

namespace AI::States {

void WalkRightLeftState::OnUpdateState() {
    transform().Translate(transform().right() * (moveSpeed * deltaTime()));
    // A missing fallChecker counts as ground still ahead, so such an enemy turns only when
    // blockChecker touches something.
    if (!Touches(blockChecker) && (!fallChecker || Touches(fallChecker))) return;
    EnemyBehaviour* enemy = enemyBehaviour();
    if (!enemy) return;
    if (!LooksRight(gameObject())) {
        enemy->rotation.y = 0;
        ENEMY_LOG(enemy, "CHANGE DIRECTION TO 0");
    } else {
        enemy->rotation.y = 180;
        ENEMY_LOG(enemy, "CHANGE DIRECTION TO 180");
    }
}

void WalkRightLeftState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("blockChecker", blockChecker);
    f("fallChecker", fallChecker);
    f("groundChecker", groundChecker);
    f("moveSpeed", moveSpeed);
}

}  // namespace AI::States
