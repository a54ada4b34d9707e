#pragma once
// A rope that swings: its links (scene objects, top to bottom) follow a chain of
// simulated points hung between startPoint and endPoint, sideways only, and a
// pendulum sways endPoint. A hero catching a lower link (a PlatformSwitchParent on
// the link reports it) makes it swing faster for a while.
#include <vector>

#include "Engine/Audio/AudioClipRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Hero/RopeSegment.h"
#include "Scripts/Hero/SwitchParentReporter.h"

namespace engine {
class Object;
}

class RopeEmulation : public engine::Component, public SwitchParentReporter {
public:
    std::vector<engine::Handle<engine::Object>> ropeTransforms;  // the visible links, top to bottom
    float pendullumAmplitudeMax = 2;
    float pendullumSpeedMax = 2;
    float pendullumAmplitude = 2;
    float pendullumSpeed = 2;
    float pendullumAmplitudeTarget = 0.2f;
    float pendullumSpeedTarget = 2.56f;
    std::vector<RopeSegment> ropeSegments;
    float ropeSegLen = 0.25f;
    int segmentLength = 35;  // points made at creation; then the number of links
    float lineWidth = 0.1f;
    engine::Handle<engine::Object> startPoint;
    engine::Handle<engine::Object> endPoint;
    float throwForce = 0;
    std::vector<engine::Vec2> vels;
    engine::Vec2 velPendullumAmplitude{};
    engine::Vec2 velPendullumSpeed{};
    engine::Vec2 endPointVel{};
    engine::Vec2 pendullumAmplitudeCurrent{};
    engine::Vec2 pendullumSpeedCurrent{};
    std::vector<engine::Vec2> currentPos;
    int starrtIndex = 0;
    int indexReported = 0;
    bool movingPendullum = false;
    engine::AudioClipRef pushSfx;  // optional: a caught link pushes the swing

    static constexpr int kConstraintPasses = 50;
    static constexpr float kGravity = -1.5f;

    void OnParent(engine::Transform& link) override;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;

    void Simulate();
    void ApplyConstraint();
    void DrawRope();
    engine::Routine MovePendullum();

private:
    void SwingEndPoint();
};
