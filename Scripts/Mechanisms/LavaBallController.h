#pragma once
// A ball that jumps out of lava, turns over at the top and drops back in. Its
// steps are whole world units per frame, not scaled by the frame time.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"

class LavaBallController : public engine::Component {
public:
    float maxDistance = 10;
    float upSpeed = 8;
    float downSpeed = 10;
    engine::Vec2 iniPosition{};

    // Rise, turn, fall; the tank runs it to its end inside its own routine.
    engine::Routine LaunchBall();

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    void SetAngle(float degrees);
};
