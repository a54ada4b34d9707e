/*
 * Paces the enemy in one direction, drawn at random on each entry, while it looks at the hero. The
 * first entry fixes the allowed range in world x, and later entries reuse it. Each update steps
 * first and then checks the probes, the range and the finishing vision at the new place, reporting
 * the state finished when one of them objects.
 */
#include "Scripts/AI/States/Walking/EnemyWalkingInDeffenseModeState.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/States/StateProbes.h"

ENGINE_REGISTER_COMPONENT(AI::States::EnemyWalkingInDeffenseModeState, "AI.States.EnemyWalkingInDeffenseModeState")

namespace AI::States {

void EnemyWalkingInDeffenseModeState::OnEnterState() {
    // Recorded once, or the range would drift along with the enemy. A first entry at x 5 with the
    // default limits gives -7 to 17 from then on.
    if (!rangeRecorded) {
        rangeRecorded = true;
        currentX = transform().position().x;
        minTempX = currentX + minX;
        maxTempX = currentX + maxX;
    }
    EnemyBehaviour* enemy = enemyBehaviour();
    if (enemy) enemy->SetLookAtPlayer();
    // Whole numbers from -2 to 1: left or right, even odds.
    directionX = StateSign(static_cast<float>(world().random().Range(-2, 2)));
    // Moving the way it faces plays the forward walk, moving against it the reverse one.
    if (enemy) enemy->PlayAnimation(directionX == FacingSign() ? walkFront : walkInReverse);
}

bool EnemyWalkingInDeffenseModeState::OutOfRange() const {
    const float x = transform().position().x;
    // Until the first entry both limits are still 0 by default, so without the rangeRecorded test
    // nearly every position would be refused.
    return rangeRecorded && (x < minTempX || x > maxTempX);
}

bool EnemyWalkingInDeffenseModeState::WayIsClear() {
    // The fall probe has to be set: a missing one never touches, which counts as no ground ahead.
    if (directionX > 0) return !Touches(blockCheckerFront) && Touches(fallCheckerFront);
    return !Touches(blockCheckerBack) && Touches(fallCheckerBack);
}

bool EnemyWalkingInDeffenseModeState::StateCanBeExecuted() {
    // Here a touch of the vision probe ends the pacing, while a missing probe leaves it running.
    return WayIsClear() && !OutOfRange() && !Touches(finishStateVision);
}

void EnemyWalkingInDeffenseModeState::OnUpdateState() {
    transform().Translate({directionX * moveSpeed * deltaTime(), 0, 0});
    if (StateCanBeExecuted()) return;
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->StateFinished();
}

void EnemyWalkingInDeffenseModeState::OnExitState() {
    if (EnemyBehaviour* enemy = enemyBehaviour()) enemy->targetToLook.Reset();
}

void EnemyWalkingInDeffenseModeState::Fields(engine::FieldVisitor& f) {
    EnemyState::Fields(f);
    f("minX", minX);
    f("maxX", maxX);
    f("currentX", currentX);
    f("blockCheckerFront", blockCheckerFront);
    f("fallCheckerFront", fallCheckerFront);
    f("blockCheckerBack", blockCheckerBack);
    f("fallCheckerBack", fallCheckerBack);
    f("finishStateVision", finishStateVision);
    f("walkFront", walkFront);
    f("walkInReverse", walkInReverse);
    f("moveSpeed", moveSpeed);
    f("minTempX", minTempX);
    f("maxTempX", maxTempX);
    f("directionX", directionX);
    f("rangeRecorded", rangeRecorded);
}

}  // namespace AI::States
