#pragma once
// Hangs beside the hero in the air for as long as it runs, turning with a short lag.
#include "Engine/Core/Math.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

namespace AIEnemies {
class FollowPlayerFlyingState : public EnemyState {
public:
    float speed = 10;
    engine::Vec2 offset{};
    float maxDistance = 0;
    float distance = 0;
    engine::Vec2 direction{};
    engine::Vec2 lastDirection{};
    engine::Vec2 _offset{};
    bool startChangeFacing = false;

    void OnEnterState() override { lastDirection = direction; }
    void OnUpdateState() override;
    void OnExitState() override {}
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine _ChangeFacing();
};
}  // namespace AIEnemies
