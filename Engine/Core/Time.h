#pragma once
#include <cstdint>

namespace engine {

// The world clock. Time advances by a fixed frame step; nothing reads the wall clock.
// While the world is paused the game's time stands still and only the unscaled
// clock, which what runs while paused goes by, moves on.
struct Time {
    static constexpr float kFrameStep = 1.0f / 60.0f;
    static constexpr double kFrameStepExact = 1.0 / 60.0;
    double time = 0;                   // seconds of play since start, at the current frame
    double unscaledTime = 0;           // seconds since start, paused frames included
    float deltaTime = kFrameStep;      // constant within and across frames
    float fixedDeltaTime = kFrameStep; // the physics step
    std::uint64_t frameCount = 0;      // frames begun so far, paused ones included
};

}  // namespace engine
