/*
 * Picks states by two independent switches, one for the opening state and one for the updates, so
 * a boss can open at random and then go in order, or the reverse.
 */
#include "Scripts/AI/FinalBosses/FinalBossController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(FinalBossController, "FinalBossController")

void FinalBossController::OnFinalBossAwake() {
    if (randomExecutionAwake)
        ExecuteRandomState();
    else
        ExecuteDefaultState();
}

void FinalBossController::OnFinalBossUpdate() {
    if (randomExecutionUpdate)
        TryExecuteRandomState();
    else
        TryExecuteNextState();
}

void FinalBossController::Fields(engine::FieldVisitor& f) {
    // The base class's fields are visited first, then this class's own.
    FinalBossBehaviour::Fields(f);
    f("randomExecutionUpdate", randomExecutionUpdate);
    f("randomExecutionAwake", randomExecutionAwake);
}
