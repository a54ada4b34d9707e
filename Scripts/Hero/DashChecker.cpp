/*
 * Each frame Update lets TrackTarget follow or choose a target while the hero is airborne, and
 * drops everything through GoIdle once the probe loses touch or the hero is no longer in the air.
 * A chosen target sticks: another is taken only when currentTarget is empty. GetDirection,
 * GetDistance and WayIsBlocked measure to currentTarget, so it must be set before they are called.
 */
#include "Scripts/Hero/DashChecker.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Scripts/Hero/IDashCheckerOwner.h"
#include "Scripts/Hero/IDashTarget.h"

ENGINE_REGISTER_COMPONENT(DashChecker, "DashChecker")

bool DashChecker::HeroIsAirborne() const {
    const IDashCheckerOwner* hero = world().FindFirst<IDashCheckerOwner>();
    return hero && !hero->PlayerIsOnGround() && !hero->PlayerIsClimbing() && !hero->PlayerIsOnRope();
}

void DashChecker::Update() {
    if (HeroIsAirborne()) TrackTarget();
    // A fresh look: the target is kept only while it is still seen and the hero still in the air.
    if (ProbeTouches() && HeroIsAirborne()) return;
    GoIdle();
}

void DashChecker::TrackTarget() {
    if (engine::Object* target = currentTarget.get()) {
        PlaceMarker(*target);
        engine::Vec2 d = (target->transform().position().xy() - transform().position().xy()).Normalized();
        engine::Object* parent = gameObject().parent();
        bool facesLeft = parent && parent->transform().eulerAngles().y != 0;
        // For a target at (3, 4) from here, d is (0.6, 0.8) and the marker is rolled 90 degrees;
        // one level with this object or below it gives 0.
        float roll = d.y > 0 ? 90.f : 0.f;
        if (fireFeedback) fireFeedback->transform().SetEulerAngles({0, facesLeft ? 180.f : 0.f, roll});
    }
    if (ProbeTouches() && !currentTarget) {
        engine::Object* seen = layerChecker->GetCollisionObject();
        currentTarget = seen;
        currentObject = seen;
        if (seen) PlaceMarker(*seen);
        // A target first seen behind an obstacle stays the target, unmarked and out of reach.
        if (!WayIsBlocked()) {
            // WayIsBlocked runs GetDistance, which can clear canDoADash, so the flag is raised
            // only after that check.
            ShowMarker(true);
            canDoADash = true;
        }
    }
}

engine::Vec2 DashChecker::GetDirection() {
    if (!ProbeTouches() || !currentTarget) return {};
    return (currentTarget->transform().position().xy() - transform().position().xy()).Normalized();
}

float DashChecker::GetDistance() {
    distance = -1;
    if (ProbeTouches() && currentTarget)
        distance = engine::Vec2::Distance(transform().position().xy(), currentTarget->transform().position().xy());
    if (distance < 0) canDoADash = false;
    return distance;
}

bool DashChecker::WayIsBlocked() {
    engine::Vec2 dir = GetDirection();
    float length = GetDistance();
    // The ray ends at the target's position, so an obstacle behind it does not count. Without a
    // target it is cast with a zero direction and length -1, and the return below discards
    // whatever it reports.
    bool hit = static_cast<bool>(
        engine::Physics2D::Raycast(world(), transform().position().xy(), dir, length, layerMaskBlock.value));
    return hit && ProbeTouches() && currentTarget;
}

void DashChecker::DesactivateCurrentObject() {
    if (ProbeTouches() && currentObject)
        if (auto* target = currentObject->GetComponent<IDashTarget>()) target->Desactivate();
    ShowMarker(false);
    // Only the target is released: currentObject and canDoADash keep their values here, and a
    // probe still touching lets the next airborne Update choose again.
    currentTarget.Reset();
}

void DashChecker::PlaceMarker(engine::Object& target) {
    if (!fireFeedback) return;
    engine::Vec3 at = target.transform().position();
    fireFeedback->transform().SetPosition({at.x, at.y, 0});
}

void DashChecker::ShowMarker(bool shown) {
    if (fireFeedback) fireFeedback->SetActive(shown);
}

void DashChecker::GoIdle() {
    currentTarget.Reset();
    currentObject.Reset();
    canDoADash = false;
    ShowMarker(false);
}

void DashChecker::Fields(engine::FieldVisitor& f) {
    f("layerMaskBlock", layerMaskBlock);
    f("layerChecker", layerChecker);
    f("fireFeedback", fireFeedback);
}
