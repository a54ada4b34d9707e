#pragma once
// A trigger area that keeps a way-point follower moving only while someone with
// the given tag (the hero) is inside it.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Scripts/CombatSystem2D/TagId.h"

class FollowWayPointsController;

class FollowWayPointsActivator : public engine::Component {
public:
    TagId tagActivator = TagId::Player;
    engine::Handle<FollowWayPointsController> followWayPointsController;

    void OnTriggerEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerExit2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& f) override;
};
