#pragma once
// Patrol: walks ahead and turns at every wall and edge.
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class LayerChecker;

namespace AI::States {
class WalkRightLeftState : public EnemyState {
public:
    engine::Handle<LayerChecker> blockChecker;
    engine::Handle<LayerChecker> fallChecker;
    engine::Handle<LayerChecker> groundChecker;  // kept with the level data; the walk does not read it
    float moveSpeed = 2;

    void OnEnterState() override {}
    void OnUpdateState() override;
    void OnExitState() override {}
    void Fields(engine::FieldVisitor& f) override;
};
}  // namespace AI::States
