/*
 * Chooses each next attack from the one that has just finished, using weighted draws. Fire rain
 * and fire chasers may repeat themselves, while the spiral always hands over to one of those two,
 * and only the chasers lead to the spiral.
 */
#include "Scripts/AI/FinalBosses/HeadBoss/HeadBossController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Scripts/AI/FinalBosses/Patterns/BulletRainState.h"
#include "Scripts/AI/FinalBosses/Patterns/ThrowObjectsState.h"

ENGINE_REGISTER_COMPONENT(HeadBoss::HeadBossController, "HeadBoss.HeadBossController")

namespace HeadBoss {

void HeadBossController::OnFinalBossAwake() { ExecuteDefaultState(); }

// Each row is tried in turn; a state started by one row may be matched by a later one.
void HeadBossController::OnFinalBossUpdate() {
    engine::Random& random = world().random();
    if (StateFinished<FireRainState>()) {
        if (random.Range(-2, 2) >= 1)
            ExecuteState<LaunchFireChaserState>();
        else
            ExecuteState<FireRainState>();
    }
    if (StateFinished<LaunchFireChaserState>()) {
        // Up to two separate draws: the first can pick the spiral, and only if it fails does the
        // second choose between chasers and rain. Draws of 0 then 2 repeat the chasers; 0 then 0
        // gives fire rain.
        if (random.Range(-2, 3) >= 1)
            ExecuteState<LaunchSpiralBulletsState>();
        else if (random.Range(-2, 3) >= 1)
            ExecuteState<LaunchFireChaserState>();
        else
            ExecuteState<FireRainState>();
    }
    if (StateFinished<LaunchSpiralBulletsState>()) {
        if (random.Range(-2, 2) >= 1)
            ExecuteState<LaunchFireChaserState>();
        else
            ExecuteState<FireRainState>();
    }
}

}  // namespace HeadBoss
