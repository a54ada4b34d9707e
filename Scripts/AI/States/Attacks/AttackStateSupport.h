#pragma once
// What the attack states share: the hero's distance, the enemy's facing towards
// it, and a finish that only the running state may give.
#include "Engine/Core/Object.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"
#include "Scripts/AI/States/StateProbes.h"

namespace AI::States {

// Unset probes let the attack through.
inline bool VisionAllows(const engine::Handle<LayerChecker>& vision) { return !vision || Touches(vision); }

// 2D distance from `from` to the hero; 0 without a hero.
inline float DistanceToHero(const engine::Object& from, const engine::Object* hero) {
    return hero ? engine::Vec2::Distance(Position2D(from), Position2D(*hero)) : 0.0f;
}

// A routine of a state that has since been ended must not finish its successor.
inline void FinishIfCurrent(EnemyState& state) {
    if (!state.IsCurrentState()) return;
    if (EnemyBehaviour* enemy = state.enemyBehaviour()) enemy->StateFinished();
}

inline void LookAtHero(EnemyState& state) {
    if (EnemyBehaviour* enemy = state.enemyBehaviour()) enemy->SetLookAtPlayer();
}

inline void StopLooking(EnemyState& state) {
    if (EnemyBehaviour* enemy = state.enemyBehaviour()) enemy->targetToLook.Reset();
}

}  // namespace AI::States
