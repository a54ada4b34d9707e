#pragma once
// A platform that travels its way points: it starts its follower when first
// enabled. Riders stay on through its PlatformSwitchParent.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"
#include "Scripts/CombatSystem2D/TagId.h"

class FollowWayPointsController;

class MovablePlatformController : public engine::Component {
public:
    engine::Handle<FollowWayPointsController> followWayPointsController;
    TagId targetTag = TagId::Player;

    static constexpr float kPassThroughTime = 1;

    // Lets things through for a second.
    void DesactiveActive();
    engine::Routine _DesactiveActive();

    void OnEnable() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    bool firstEnabled_ = false;
};
