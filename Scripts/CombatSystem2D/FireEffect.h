#pragma once
// A flame that grows upwards to its full height, burns a moment and goes.
#include "Engine/Core/Component.h"

class FireEffect : public engine::Component {
public:
    float growSpeed = 0.1f;  // scale units per second
    float maxGrowScaleY = 2;
    float aliveDuration = 0.1f;      // at full height, seconds
    float growDeltaDuration = 0.2f;  // each growth step waits this many frame times
    float currentScaleY = 0;

    void Awake() override;
    void Fields(engine::FieldVisitor& f) override;

private:
    engine::Routine Grow();
};
