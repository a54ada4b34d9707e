#pragma once
// Moves its object along a WayPointManager's points, pausing delayChangePoint
// seconds at each, while active (a moving platform starts it; an activator turns
// it on and off). A step that would pass the point ends on it. Without points
// (or without a manager) it stays where it is and says so once.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"

class WayPointManager;

class FollowWayPointsController : public engine::Component {
public:
    engine::Handle<WayPointManager> wayPointManager;
    engine::Vec2 currentPoint{};
    float speed = 5;  // world units per second
    float delayChangePoint = 1;
    bool active = false;
    bool reachedTarget = false;

    static constexpr float kArrival = 0.1f;

    void StartMove() { active = true; }
    void StopMove() { active = false; }
    // False when there is nothing to follow (the reason was logged once).
    bool HasPoints() const { return hasPoints_; }

    void OnEnable() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

    engine::Routine ChangePoint();

private:
    bool firstEnabled_ = false;
    bool hasPoints_ = false;
};
