#pragma once
// The game's one seeded generator. Our own algorithm (xoshiro128**), so a seed
// gives the same draws with every compiler and standard library.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // a <= n < b; returns a when b <= a.
    int Range(int a, int b);
    // A value in [a, b], both ends possible.
    float Range(float a, float b);
    // In [0, 1].
    float value();
    std::uint32_t NextU32();

private:
    std::uint32_t s_[4];
};

}  // namespace engine
