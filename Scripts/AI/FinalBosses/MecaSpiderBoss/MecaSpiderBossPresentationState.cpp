/*
 * Polls the ground probe on each update and, at the first touch, plays the crash, shakes the
 * camera and starts a routine that later reports the state finished. The executed flag keeps this
 * from running twice.
 */
#include "Scripts/AI/FinalBosses/MecaSpiderBoss/MecaSpiderBossPresentationState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/World/CameraController.h"

ENGINE_REGISTER_COMPONENT(AI::FinalBosses::MecaSpiderBoss::MecaSpiderBossPresentationState,
                          "AI.FinalBosses.MecaSpiderBoss.MecaSpiderBossPresentationState")

namespace AI::FinalBosses::MecaSpiderBoss {

void MecaSpiderBossPresentationState::OnUpdateState() {
    if (executed || !AI::States::Touches(groundChecker)) return;
    if (AudioManager* audio = AudioManager::instance(); audio && crashSfx) audio->PlaySfx(crashSfx);
    // Set before the routine starts, so later updates return early instead of starting another.
    executed = true;
    if (CameraController* camera = CameraController::instace()) camera->ShakeVerticalCameraMedium();
    StartRoutine(_Landed());
}

engine::Routine MecaSpiderBossPresentationState::_Landed() {
    co_await engine::Wait(1);
    // OnExitState stops nothing, so the routine may outlive the state and must not finish another
    // one.
    if (!isCurrentState) co_return;
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->StateFinished();
}

void MecaSpiderBossPresentationState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("crashSfx", crashSfx);
    f("groundChecker", groundChecker);
    f("executed", executed);
}

}  // namespace AI::FinalBosses::MecaSpiderBoss
