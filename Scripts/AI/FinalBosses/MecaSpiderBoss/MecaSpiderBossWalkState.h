#pragma once
// The spider walks to a point beside the hero, at an offset drawn on entry, and
// stops there, or at a wall its block probes find. Refused when it already
// stands within 0.4 of that point.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class LayerChecker;

namespace AI::FinalBosses::MecaSpiderBoss {
class MecaSpiderBossWalkState : public EnemyState {
public:
    static constexpr float kArrival = 0.4f;

    engine::Handle<LayerChecker> frontBlockChecker;
    engine::Handle<LayerChecker> backBlockChecker;
    engine::Vec2 minOffset{};
    engine::Vec2 maxOffset{};
    engine::Vec2 offset{};
    engine::Vec2 target{};
    float speed = 4;
    engine::Vec2 direction{};

    bool StateCanBeExecuted() override;
    void OnEnterState() override;
    void OnUpdateState() override;
    void OnExitState() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    // Moves the target beside the hero again and gives the distance to it (a large one without a hero).
    float DistanceCheck();
};
}  // namespace AI::FinalBosses::MecaSpiderBoss
