#pragma once
#include <cstdint>

namespace engine {

// The world clock. Time advances by a fixed frame step; nothing reads the wall clock.
struct Time {
    static constexpr float kFrameStep = 1.0f / 60.0f;
    static constexpr double kFrameStepExact = 1.0 / 60.0;
    double time = 0;                   // seconds since start, at the current frame
    float deltaTime = kFrameStep;      // constant within and across frames
    float fixedDeltaTime = kFrameStep; // the physics step
    std::uint64_t frameCount = 0;      // frames begun so far
};

}  // namespace engine
