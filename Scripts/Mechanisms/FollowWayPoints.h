#pragma once
// Follows a WayPointsManager's points, pausing between them.
// Started on its own after activationDelay, or, with activateExternaly, by
// Activate(): such a run ends when the points close their loop, and the points
// start over for the next Activate(). Without points it stays still (one error line).
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"

class WayPointsManager;

class FollowWayPoints : public engine::Component {
public:
    bool activateExternaly = false;
    float activationDelay = 0;
    float delayBetwenPoints = 0;
    float speed = 1;
    engine::Handle<WayPointsManager> wayPointsManager;
    engine::Vec2 currentPosition{};  // the point it heads for
    bool active = false;

    static constexpr float kArrival = 0.1f;

    void Activate();

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

    engine::Routine ActivateAfterDelay();
    engine::Routine WaitBetweenPoints();

private:
    // The manager, when it has points; otherwise none, said once.
    WayPointsManager* Points();
    bool reported_ = false;
};
