/*
 * Keeps keyframes as two parallel arrays, one time per key and a flat run of component values, and
 * blends linearly between the two keys around a time. Insertion keeps the times sorted, which the
 * binary search in Evaluate relies on.
 */
#include "Engine/Animation/AnimationCurve.h"

#include <algorithm>

namespace engine {

void AnimationCurve::AddKey(double time, std::span<const float> value) {
    auto at = std::upper_bound(times_.begin(), times_.end(), time);
    // Taken before the insert below, which invalidates `at`.
    std::size_t index = static_cast<std::size_t>(at - times_.begin());
    times_.insert(at, time);
    std::vector<float> padded(components_, 0.0f);
    // A short value is padded with zeros and a long one cut, so key i starts at i * components_.
    std::copy_n(value.begin(), std::min(value.size(), components_), padded.begin());
    values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(index * components_), padded.begin(), padded.end());
}

void AnimationCurve::Evaluate(double time, std::span<float> out) const {
    if (times_.empty() || out.size() < components_) return;
    auto key = [&](std::size_t i) { return values_.begin() + static_cast<std::ptrdiff_t>(i * components_); };
    if (time <= times_.front()) {
        std::copy_n(key(0), components_, out.begin());
        return;
    }
    if (time >= times_.back()) {
        std::copy_n(key(times_.size() - 1), components_, out.begin());
        return;
    }
    // The first key after `time`; its predecessor is at or before it.
    std::size_t hi = static_cast<std::size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin());
    // With keys at 0, 1, 1 and 3, time 1 gives hi = 3 and lo = 2, so the later twin wins.
    std::size_t lo = hi - 1;
    double span = times_[hi] - times_[lo];
    float f = span > 0 ? static_cast<float>((time - times_[lo]) / span) : 1.0f;
    for (std::size_t c = 0; c < components_; ++c) {
        float a = *(key(lo) + static_cast<std::ptrdiff_t>(c));
        float b = *(key(hi) + static_cast<std::ptrdiff_t>(c));
        out[c] = a + (b - a) * f;
    }
}

}  // namespace engine
