/*
 * Starts the default state when the fight opens, then replaces each finished state with a random
 * different one.
 */
#include "Scripts/AI/FinalBosses/DraculaBoss/DraculaController.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(DraculaBoss::DraculaController, "DraculaBoss.DraculaController")

namespace DraculaBoss {

void DraculaController::OnFinalBossAwake() { ExecuteDefaultState(); }

void DraculaController::OnFinalBossUpdate() {
    if (CurrentStateFinished()) ExecuteRandomStateExecptCurrent();
}

}  // namespace DraculaBoss
