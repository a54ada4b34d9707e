#pragma once
// Pacing forwards or backwards while facing the hero, inside a range recorded
// around where the enemy first used the state, never over an edge or into a wall.
#include "Engine/Animation/AnimationClipRef.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class LayerChecker;

namespace AI::States {
class EnemyWalkingInDeffenseModeState : public EnemyState {
public:
    float minX = -12;
    float maxX = 12;
    float currentX = 0;
    engine::Handle<LayerChecker> blockCheckerFront;
    engine::Handle<LayerChecker> fallCheckerFront;
    engine::Handle<LayerChecker> blockCheckerBack;
    engine::Handle<LayerChecker> fallCheckerBack;
    engine::Handle<LayerChecker> finishStateVision;
    engine::AnimationClipRef walkFront;
    engine::AnimationClipRef walkInReverse;
    float moveSpeed = 2;
    float minTempX = 0;
    float maxTempX = 0;
    float directionX = 1;
    bool rangeRecorded = false;  // a range around x = 0 is a range like any other

    void OnEnterState() override;
    void OnUpdateState() override;
    bool StateCanBeExecuted() override;
    void OnExitState() override;
    // Outside the recorded range.
    bool OutOfRange() const;
    void Fields(engine::FieldVisitor& f) override;

private:
    bool WayIsClear();
};
}  // namespace AI::States
