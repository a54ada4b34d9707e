#pragma once
// Bobs up and down around where it is, on the game clock.
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

namespace AI::States {
class EnemyWaveFlyState : public EnemyState {
public:
    float amplitude = 1;
    float speed = 1;

    void OnEnterState() override {}
    void OnUpdateState() override;
    void OnExitState() override {}
    void Fields(engine::FieldVisitor& f) override;
};
}  // namespace AI::States
