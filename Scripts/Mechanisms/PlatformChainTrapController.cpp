/*
 * Collisions choose the goal and the direction, and Update carries the lift there. goingUp and
 * goingDown are never set together by these methods; with both false the lift rests. Leaving
 * during the rise reverses it at once, just as landing does during the descent.
 */
#include "Scripts/Mechanisms/PlatformChainTrapController.h"

#include <algorithm>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Mechanisms/PlatformChainManager.h"
#include "Scripts/Mechanisms/WayPointManager.h"
#include "Scripts/Presentation/Audio/AudioManager.h"

ENGINE_REGISTER_COMPONENT(PlatformChainTrapController, "PlatformChainTrapController")

engine::Vec2 PlatformChainTrapController::Point(int index) const {
    const WayPointManager* points = wayPointManager.get();
    // Without enough points the lift's own position is the goal, so the next Update finds it
    // reached and the lift stays put.
    return points && points->PointCount() > index ? points->GetPoint(index) : transform().position().xy();
}

void PlatformChainTrapController::OnEnable() {
    // Later enablings keep the goal, so a lift switched off halfway goes on to the same point.
    if (firstEnabled_) return;
    firstEnabled_ = true;
    currentPoint = Point(0);
}

void PlatformChainTrapController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // A further contact during the rise is ignored, so the sound does not start again.
    if (!TagIdMatches(targetTag, collision.tag) || goingUp) return;
    if (PlatformChainManager* looks = platformChainManager.get()) looks->Activate();
    goingUp = true;
    goingDown = false;
    currentPoint = Point(1);
    if (!liftSfx.path().empty())
        if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(liftSfx);
}

void PlatformChainTrapController::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (!TagIdMatches(targetTag, collision.tag) || goingDown) return;
    if (PlatformChainManager* looks = platformChainManager.get()) looks->Desactivate();
    goingUp = false;
    goingDown = true;
    currentPoint = Point(0);
}

void PlatformChainTrapController::Update() {
    if (!goingUp && !goingDown) return;
    const engine::Vec3 at = transform().position();
    const float remaining = engine::Vec2::Distance(at.xy(), currentPoint);
    if (remaining <= kArrival) {
        goingUp = goingDown = false;
        return;
    }
    // Capped at what is left: at speed 3 a 0.05 s frame gives 0.15, but with 0.12 to go the step
    // is 0.12.
    const float step = std::min((goingUp ? upSpeed : downmSpeed) * world().time().deltaTime, remaining);
    // The move follows the lift's own up axis, not the line to the point. Both points must lie on
    // that axis, because a sideways offset over 0.1 would keep the arrival test from being met.
    const engine::Vec3 up = transform().up();
    transform().SetPosition(at + up * (goingUp ? step : -step));
}

void PlatformChainTrapController::Fields(engine::FieldVisitor& f) {
    f("platformChainManager", platformChainManager);
    f("upSpeed", upSpeed);
    f("downmSpeed", downmSpeed);
    f("targetTag", targetTag);
    f("wayPointManager", wayPointManager);
    f("currentPoint", currentPoint);
    f("goingUp", goingUp);
    f("goingDown", goingDown);
    f("liftSfx", liftSfx);
}
