/*
 * Drives the fight as a small transition table: the default state starts when the presentation is
 * over, and each update looks for a finished state and draws its successor from the other two. No
 * state follows itself directly.
 */
#include "Scripts/AI/FinalBosses/AlienBoss/AlienFinalBossController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Scripts/AI/FinalBosses/Patterns/BulletRainState.h"
#include "Scripts/AI/FinalBosses/Patterns/OneShootState.h"
#include "Scripts/AI/FinalBosses/Patterns/ThrowObjectsState.h"

ENGINE_REGISTER_COMPONENT(AlienBoss::AlienFinalBossController, "AlienBoss.AlienFinalBossController")

namespace AlienBoss {

void AlienFinalBossController::OnFinalBossAwake() { ExecuteDefaultState(); }

void AlienFinalBossController::OnFinalBossUpdate() {
    engine::Random& random = world().random();
    // The rows are separate ifs, so a state started here is tested by the rows below in the same
    // update, while spikes started further down wait for the next one.
    if (StateFinished<ThrowSpikesState>()) {
        engine::Log::Info("ThrowSpikesState");
        // A draw of 1 leads to the fire wave, a draw of 0 or less to the circular bullets.
        if (random.Range(-2, 2) >= 1)
            ExecuteState<LaunchFireWaveState>();
        else
            ExecuteState<CircularBulletRainState>();
    }
    if (StateFinished<LaunchFireWaveState>()) {
        engine::Log::Info("LaunchFireWaveState");
        if (random.Range(-2, 2) >= 1)
            ExecuteState<ThrowSpikesState>();
        else
            ExecuteState<CircularBulletRainState>();
    }
    if (StateFinished<CircularBulletRainState>()) {
        engine::Log::Info("CircularBulletRainState");
        if (random.Range(-2, 2) >= 1)
            ExecuteState<ThrowSpikesState>();
        else
            ExecuteState<LaunchFireWaveState>();
    }
}

}  // namespace AlienBoss
