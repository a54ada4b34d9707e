/*
 * Simulates a hanging rope as a chain of points and makes the visible links follow it. Each fixed
 * step moves the points by their momentum and gravity, then repeatedly corrects neighbours towards
 * ropeSegLen apart. Each frame the links ease towards the points' x, then the end point is swung
 * along a cosine, which drags the chain in later steps. Awake has to come first, as it builds the
 * points and the per-link velocities that drawing indexes. A caught link changes the swing's
 * target speed, and a routine later restores it.
 */
#include "Scripts/Hero/RopeEmulation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/World/CameraController.h"

ENGINE_REGISTER_COMPONENT(RopeEmulation, "RopeEmulation")

namespace {

constexpr float kLinkSmoothTime = 0.2f;
constexpr float kEndPointSmoothTime = 0.1f;
constexpr float kSpeedSmoothTime = 0.1f;
constexpr float kAmplitudeSmoothTime = 0.3f;
constexpr float kPushTime = 2;
constexpr float kPushRestTime = 4;
constexpr float kRadToDeg = 57.29577951308232f;

// `velocity` is both read and written: it carries the motion from one call to the next, so each
// smoothed value needs a variable of its own.
float Smooth(float current, float target, float& velocity, float smoothTime, float dt) {
    return CameraController::SmoothStep(current, target, velocity, smoothTime, dt);
}

}  // namespace

void RopeEmulation::Awake() {
    const engine::Object* top = startPoint.get();
    const engine::Vec2 start = top ? top->transform().position().xy() : transform().position().xy();
    const int links = static_cast<int>(ropeTransforms.size());
    // With 20 links and segmentLength 35 the chain has 35 points and the last 15 have no link;
    // with 40 links it grows to 40.
    int points = segmentLength;
    if (links > points) {
        // Every link needs a point to follow: make the ones missing rather than run off the end.
        engine::Log::Error("RopeEmulation on '" + name() + "': " + std::to_string(links) + " links but " +
                           std::to_string(points) + " simulated points; making " + std::to_string(links));
        points = links;
    }
    ropeSegments.clear();
    for (int i = 0; i < points; ++i) ropeSegments.emplace_back(start - engine::Vec2{0, ropeSegLen * i});
    // From here on the field holds the number of links, no longer the number of points.
    segmentLength = links;
    vels.assign(static_cast<std::size_t>(links), {});
    currentPos.assign(static_cast<std::size_t>(links), {});
    starrtIndex = 0;
    for (int i = 0; i < links; ++i)
        if (top && ropeTransforms[static_cast<std::size_t>(i)].get() == top) starrtIndex = i;

    engine::Random& random = world().random();
    // With both maxima at 2, the amplitude lands around 1.9 to 2.1 and the speed around 1.7 to
    // 2.3, so ropes set up alike need not swing in step.
    pendullumAmplitudeTarget = random.Range(pendullumAmplitudeMax - 0.1f, pendullumAmplitudeMax + 0.1f);
    pendullumSpeedTarget = random.Range(pendullumSpeedMax - 0.3f, pendullumSpeedMax + 0.3f);
    pendullumAmplitudeCurrent = {pendullumAmplitudeTarget, 0};
    pendullumSpeedCurrent = {pendullumSpeedTarget, 0};
}

void RopeEmulation::FixedUpdate() { Simulate(); }

void RopeEmulation::Simulate() {
    const float dt = world().time().fixedDeltaTime;
    // Point 0 is skipped because it hangs from startPoint and must not fall.
    for (std::size_t i = 1; i < ropeSegments.size(); ++i) {
        RopeSegment& s = ropeSegments[i];
        // A point's speed is the distance it covered since the last step, so whatever the
        // constraint passes do to posNow carries into the next step as momentum.
        const engine::Vec2 velocity = s.posNow - s.posOld;
        s.posOld = s.posNow;
        s.posNow += velocity + engine::Vec2{0, kGravity} * dt;
    }
    // Correcting one pair disturbs its neighbour, so a single pass leaves the rope stretched;
    // repeating brings the lengths closer together.
    for (int pass = 0; pass < kConstraintPasses; ++pass) ApplyConstraint();
}

void RopeEmulation::ApplyConstraint() {
    if (ropeSegments.empty()) return;
    // Both ends are pinned again at the start of each pass, because the correction of the last
    // pair moves the bottom point off endPoint.
    if (const engine::Object* top = startPoint.get()) ropeSegments.front().posNow = top->transform().position().xy();
    if (const engine::Object* bottom = endPoint.get()) ropeSegments.back().posNow = bottom->transform().position().xy();
    for (std::size_t i = 0; i + 1 < ropeSegments.size(); ++i) {
        RopeSegment& a = ropeSegments[i];
        RopeSegment& b = ropeSegments[i + 1];
        const float d = engine::Vec2::Distance(a.posNow, b.posNow);
        const float error = std::fabs(d - ropeSegLen);
        engine::Vec2 direction{};
        if (d > ropeSegLen)
            direction = (a.posNow - b.posNow).Normalized();
        else if (d < ropeSegLen)
            direction = (b.posNow - a.posNow).Normalized();
        // At a distance of 0.35 with ropeSegLen 0.25 the error is 0.1 and each point moves 0.05
        // towards the other; at 0.15 they move 0.05 apart.
        const engine::Vec2 change = direction * error;
        // The top point is the anchor, so its neighbour takes the whole correction.
        if (i == 0) {
            b.posNow += change;
        } else {
            a.posNow -= change * 0.5f;
            b.posNow += change * 0.5f;
        }
    }
}

void RopeEmulation::Update() {
    DrawRope();
    SwingEndPoint();
}

void RopeEmulation::DrawRope() {
    const float dt = world().time().deltaTime;
    const std::size_t links = std::min(ropeTransforms.size(), ropeSegments.size());
    const engine::Object* bottom = endPoint.get();
    for (std::size_t i = static_cast<std::size_t>(std::max(starrtIndex, 0)); i < links; ++i) {
        engine::Object* link = ropeTransforms[i].get();
        if (!link) continue;
        const engine::Vec3 at = link->transform().position();
        // Only x comes from the simulation; keeping the link's own y is what limits the rope to
        // sideways movement.
        const engine::Vec2 drawn{ropeSegments[i].posNow.x, at.y};
        engine::Vec2 next = drawn;
        if (i + 1 < links)
            next = ropeSegments[i + 1].posNow;
        else if (bottom)
            next = bottom->transform().position().xy();
        const engine::Vec2 direction = (drawn - next).Normalized();  // zero when they meet
        const float angle = std::atan2(direction.y, direction.x) * kRadToDeg;
        engine::Vec2& velocity = vels[i];
        const float x = Smooth(at.x, drawn.x, velocity.x, kLinkSmoothTime, dt);
        const float y = Smooth(at.y, drawn.y, velocity.y, kLinkSmoothTime, dt);
        // The angle points from the next link up to this one. Hanging straight down gives 90, and
        // 90 + 270 = 360 leaves the link upright.
        link->transform().SetPositionAndRotation({x, y, 0}, {0, 0, angle + 270});
    }
}

void RopeEmulation::SwingEndPoint() {
    const float dt = world().time().deltaTime;
    if (engine::Object* bottom = endPoint.get()) {
        const float t = static_cast<float>(world().time().time);
        engine::Vec3 local = bottom->transform().localPosition();
        // The sway is in the parent's space: with amplitude 2 and speed 2 the target runs between
        // -2 and 2 and repeats about every 3.14 seconds.
        local.x =
            Smooth(local.x, std::cos(t * pendullumSpeed) * pendullumAmplitude, endPointVel.x, kEndPointSmoothTime, dt);
        bottom->transform().SetLocalPosition(local);
    }
    pendullumSpeedCurrent.x =
        Smooth(pendullumSpeedCurrent.x, pendullumSpeedTarget, velPendullumSpeed.x, kSpeedSmoothTime, dt);
    pendullumAmplitudeCurrent.x = Smooth(pendullumAmplitudeCurrent.x, pendullumAmplitudeTarget, velPendullumAmplitude.x,
                                         kAmplitudeSmoothTime, dt);
    pendullumAmplitude = pendullumAmplitudeCurrent.x;
    pendullumSpeed = pendullumSpeedCurrent.x;
}

void RopeEmulation::OnParent(engine::Transform& link) {
    if (movingPendullum) return;
    int k = -1;
    for (std::size_t i = 0; i < ropeTransforms.size(); ++i)
        if (const engine::Object* o = ropeTransforms[i].get(); o && &o->transform() == &link) k = static_cast<int>(i);
    if (k <= 0) return;  // the top link, or not one of ours
    // The speed grows with the distance from the top: with a maximum of 2, link 1 gives 1.2 and
    // link 5 gives 6.
    pendullumSpeedTarget = pendullumSpeedMax * 0.6f * static_cast<float>(k);
    StartRoutine(MovePendullum());
    if (!pushSfx.path().empty())
        if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(pushSfx);
}

// Further catches are ignored for the first 2 seconds. The targets go back 4 seconds later, to the
// plain maxima and not to the random values drawn in Awake.
engine::Routine RopeEmulation::MovePendullum() {
    movingPendullum = true;
    co_await engine::Wait(kPushTime);
    movingPendullum = false;
    co_await engine::Wait(kPushRestTime);
    pendullumAmplitudeTarget = pendullumAmplitudeMax;
    pendullumSpeedTarget = pendullumSpeedMax;
}

// The points and smoothing velocities are not visited; Awake builds the points afresh from
// startPoint.
void RopeEmulation::Fields(engine::FieldVisitor& f) {
    f("ropeTransforms", ropeTransforms);
    f("pendullumAmplitudeMax", pendullumAmplitudeMax);
    f("pendullumSpeedMax", pendullumSpeedMax);
    f("pendullumAmplitude", pendullumAmplitude);
    f("pendullumSpeed", pendullumSpeed);
    f("pendullumAmplitudeTarget", pendullumAmplitudeTarget);
    f("pendullumSpeedTarget", pendullumSpeedTarget);
    f("ropeSegLen", ropeSegLen);
    f("segmentLength", segmentLength);
    f("lineWidth", lineWidth);
    f("startPoint", startPoint);
    f("endPoint", endPoint);
    f("throwForce", throwForce);
    f("starrtIndex", starrtIndex);
    f("indexReported", indexReported);
    f("movingPendullum", movingPendullum);
    f("pushSfx", pushSfx);
}
