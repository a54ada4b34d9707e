/*
 * Chooses states through two independent flags: one decides the first state on waking, the other
 * the tries made on updates, so an enemy can open at random and then follow its list order.
 */
#include "Scripts/AI/Commons/Enemies/EnemyController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(EnemyController, "EnemyController")

void EnemyController::OnEnemyAwake() {
    if (randomExecutionAwake)
        ExecuteRandomState();
    else
        ExecuteDefaultState();
}

void EnemyController::OnEnemyUpdate() {
    if (randomExecutionUpdate)
        TryExecuteRandomState();
    else
        TryExecuteNextState();
}

void EnemyController::Fields(engine::FieldVisitor& f) {
    EnemyBehaviour::Fields(f);
    f("randomExecutionUpdate", randomExecutionUpdate);
    f("randomExecutionAwake", randomExecutionAwake);
}
