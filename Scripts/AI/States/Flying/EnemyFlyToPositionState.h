#pragma once
// Flies to a destination it is given (a respawner's target point) and finishes there.
#include "Engine/Core/Math.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

namespace AI::States {
class EnemyFlyToPositionState : public EnemyState {
public:
    float speed = 10;
    engine::Vec2 offset{};
    float maxDistance = 0.3f;
    float distance = 0;
    bool canLookAtTarget = false;
    engine::Handle<engine::Object> destination;
    engine::Vec2 direction{};
    engine::Vec2 lastDirection{};
    engine::Vec2 _offset{};

    void SetDestination(engine::Object* target);
    void OnEnterState() override;
    void OnUpdateState() override;
    void OnExitState() override;
    void Fields(engine::FieldVisitor& f) override;
};
}  // namespace AI::States
