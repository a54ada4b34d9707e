#pragma once
// The final bosses; the id picks the presentation picture and goes to every boss listener.
#include <cstdint>
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class FinalBossId : std::int32_t {
    None = 0,
    MecaSpiderBoss = 1,
    PainlessRinho = 2,  // its death shows the win screen
    HeavyArmor = 3,
    SoulEater = 4,
    BlindPunisher = 5,
    MemoryBreaker = 6,
    SoulExecutor = 7,  // its death plays the win music
    TwistedPride = 8,
    GoldenKnight = 9,
    NightShadow = 10,
};

namespace engine {
template <>
struct EnumNames<FinalBossId> {
    static constexpr std::pair<int, const char*> values[] = {
        {0, "None"},         {1, "MecaSpiderBoss"}, {2, "PainlessRinho"}, {3, "HeavyArmor"},
        {4, "SoulEater"},    {5, "BlindPunisher"},  {6, "MemoryBreaker"}, {7, "SoulExecutor"},
        {8, "TwistedPride"}, {9, "GoldenKnight"},   {10, "NightShadow"}};
};
}  // namespace engine
