/*
 * Answers the timing questions about a clip: how long one pass lasts, which frame shows at a time
 * and which events fall in a span. Frames are laid end to end as they are added and events are
 * inserted in time order, and the binary searches here depend on that.
 */
#include "Engine/Animation/AnimationClip.h"

#include <algorithm>

namespace engine {

double AnimationClip::length() const {
    if (explicitLength_ > 0) return explicitLength_;
    if (!frames_.empty()) return framesLength();
    return std::max({position_.lastTime(), scale_.lastTime(), color_.lastTime(), alpha_.lastTime()});
}

void AnimationClip::AddFrame(std::shared_ptr<const Sprite> sprite, double duration, std::string spriteName) {
    // framesLength() is read before the push, so a frame added after durations 0.1 and 0.2 starts
    // at 0.3.
    frames_.push_back({std::move(sprite), std::move(spriteName), framesLength(), duration});
}

int AnimationClip::FrameAt(double time) const {
    if (frames_.empty()) return -1;
    // The last frame whose start is at or before `time`; past the end the last frame holds.
    auto after = std::upper_bound(frames_.begin(), frames_.end(), time,
                                  [](double t, const AnimationFrame& f) { return t < f.start; });
    // Times before the first start clamp to frame 0.
    if (after == frames_.begin()) return 0;
    return static_cast<int>(after - frames_.begin()) - 1;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](double t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

// Leaving `from` out lets adjoining steps (0, 0.5] and (0.5, 1] report an event at 0.5 once.
std::pair<std::size_t, std::size_t> AnimationClip::EventsBetween(double from, double to, bool includeFrom) const {
    auto byTime = [](const AnimationEvent& e, double t) { return e.time < t; };
    auto first = includeFrom ? std::lower_bound(events_.begin(), events_.end(), from, byTime)
                             : std::upper_bound(events_.begin(), events_.end(), from,
                                                [](double t, const AnimationEvent& e) { return t < e.time; });
    auto last = std::upper_bound(events_.begin(), events_.end(), to,
                                 [](double t, const AnimationEvent& e) { return t < e.time; });
    std::size_t a = static_cast<std::size_t>(first - events_.begin());
    std::size_t b = static_cast<std::size_t>(last - events_.begin());
    // When `to` is before `from`, `b` can fall below `a`; raising it gives an empty range.
    return {a, std::max(a, b)};
}

}  // namespace engine
