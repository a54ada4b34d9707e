#pragma once
// The enemy vanishes in an effect and reappears next to the hero (on the ground
// line, or also above or below it when it flies) or at a random point. Its
// visibility reporter is off meanwhile, so vanishing does not put it to sleep.
// Next to the hero, a teleport that also has way points keeps within the box
// they span, so a hero against a wall does not send the enemy into it.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Scripts/AI/Commons/Enemies/EnemyState.h"

class InvisibleReporter;
class WayPointsManager;

namespace AI::States {

class EnemyTeleportState : public EnemyState {
public:
    engine::Handle<engine::Object> teleportEffect;
    bool teleportNextToPlayer = false;
    engine::Vec2 teleportOffset{};
    bool canFly = false;
    float teleportDelay = 1;
    engine::Handle<InvisibleReporter> invisibleReporter;  // on the enemy's sprite
    engine::Vec2 teleportPosition{};
    engine::Handle<WayPointsManager> wayPointsManager;

    void OnEnterState() override { StartRoutine(Teleport()); }
    void OnExitState() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Vec2 ChooseDestination();
    engine::Vec2 KeepWithinWayPoints(engine::Vec2 at) const;
    engine::Routine Teleport();
};

}  // namespace AI::States

namespace CombatSystem2D {
class TeleportState : public AI::States::EnemyTeleportState {};
class FinalBossTeleportState : public AI::States::EnemyTeleportState {};
}  // namespace CombatSystem2D
