#pragma once
// What the walking states tell their enemy about the way ahead: a front fall probe
// that finds no ground, a block probe that touches a wall.
namespace AI::States {
class EnemyChasePlayerOnGround {
public:
    virtual ~EnemyChasePlayerOnGround() = default;
    virtual void OnIsGoingToFall() {}
    virtual void OnWayIsBlocked() {}
};
}  // namespace AI::States
