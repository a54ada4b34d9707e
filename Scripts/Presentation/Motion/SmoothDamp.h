#pragma once
// The critically damped step towards a target: `velocity` carries the motion
// from one call to the next, `smoothTime` is about the time to reach it.
#include <algorithm>

inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0;
    }
    return result;
}
