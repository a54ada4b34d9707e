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

    // The last seed given, and how many times one was given (a fresh generator counts 1).
    std::uint64_t seed() const { return seed_; }
    std::uint64_t seedings() const { return seedings_; }

private:
    std::uint32_t s_[4];
    std::uint64_t seed_ = 0;
    std::uint64_t seedings_ = 0;
};

}  // namespace engine
