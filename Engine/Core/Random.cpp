/*
 * Expands one 64-bit seed into four 32-bit state words and steps them to give repeatable draws.
 * The integer and float draws are built on NextU32 and take one step each, except an integer draw
 * over an empty range, which takes none, so the order of calls decides what later calls return.
 */
#include "Engine/Core/Random.h"

namespace engine {
namespace {
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    ++seedings_;
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    // Stepping only shifts, rotates and xors these words, so an all-zero state would stay zero
    // forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::NextU32() {
    // Computed before the state moves on, from the old s_[1].
    std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened before subtracting: -2000000000 to 2000000000 gives 4000000000, which an int cannot
    // hold.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Multiply-shift keeps the draw unbiased enough for play and never returns b.
    std::uint64_t r = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
    // For a = 10 and b = 20, a draw of 0x80000000 gives r = 5 and returns 15.
    return static_cast<int>(a + static_cast<std::int64_t>(r));
}

float Random::value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

}  // namespace engine
