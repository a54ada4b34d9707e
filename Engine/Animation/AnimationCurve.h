#pragma once
// Keyframes of a value with a fixed number of components (2 for a position,
// 4 for a colour, 1 for an alpha) over clip time, read with linear
// interpolation; before the first key and after the last the end value holds.
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class AnimationCurve {
public:
    explicit AnimationCurve(std::size_t components = 1) : components_(components) {}

    std::size_t components() const { return components_; }
    std::size_t keyCount() const { return times_.size(); }
    bool empty() const { return times_.empty(); }
    double keyTime(std::size_t i) const { return times_[i]; }
    double lastTime() const { return times_.empty() ? 0.0 : times_.back(); }

    // Keys are kept in time order; a key at the same time as another goes after it,
    // so two keys at one time make a jump.
    void AddKey(double time, std::span<const float> value);
    // Writes components() values into `out`. Nothing is written when the curve is empty.
    void Evaluate(double time, std::span<float> out) const;

private:
    std::size_t components_;
    std::vector<double> times_;
    std::vector<float> values_;  // keyCount() * components_
};

}  // namespace engine
