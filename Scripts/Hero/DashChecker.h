#pragma once
// Picks an object in the air the hero may dash to (through one surface
// probe), decides whether the way there is free, and shows a marker over it.
// Idle while the hero is on the ground, climbing or on a rope.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Hero/LayerChecker.h"

class IDashCheckerOwner;

class DashChecker : public engine::Component {
public:
    engine::LayerMask layerMaskBlock;
    engine::Handle<LayerChecker> layerChecker;
    engine::Handle<engine::Object> fireFeedback;  // the marker
    bool canDoADash = false;
    engine::Handle<engine::Object> currentObject;  // switched off after a dash
    float distance = -1;
    engine::Handle<engine::Object> currentTarget;

    bool CanDoADash() const { return canDoADash; }
    // Unit vector to the current target, or (0, 0) when the probe touches nothing or there is no target.
    engine::Vec2 GetDirection();
    // Distance to the current target, or -1 (which also forbids the dash).
    float GetDistance();
    bool WayIsBlocked();
    void DesactivateCurrentObject();

    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    // The hero's flags; no hero reads as grounded, which keeps the finder idle.
    bool HeroIsAirborne() const;
    bool ProbeTouches() { return layerChecker && layerChecker->isTouching(); }
    void TrackTarget();
    void PlaceMarker(engine::Object& target);
    void ShowMarker(bool shown);
    void GoIdle();
};
