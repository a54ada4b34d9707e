#pragma once
// What an enemy does when it leaves the screen. A delayed mode's value is its delay in whole seconds.
#include <cstdint>
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class EnemySleepMode : std::int32_t {
    DestroyAfterSleep = -2,  // removed at once
    NeverSleep = -1,
    NormalSleep = 0,
    SleepAfterASecond = 1,
    SleepAfterTwoSeconds = 2,
    SleepAfterThreeSeconds = 3,
    SleepAfterFourSeconds = 4,
    SleepAfterFiveSeconds = 5,
};

namespace engine {
template <>
struct EnumNames<EnemySleepMode> {
    static constexpr std::pair<int, const char*> values[] = {
        {-2, "DestroyAfterSleep"},    {-1, "NeverSleep"},          {0, "NormalSleep"},
        {1, "SleepAfterASecond"},     {2, "SleepAfterTwoSeconds"}, {3, "SleepAfterThreeSeconds"},
        {4, "SleepAfterFourSeconds"}, {5, "SleepAfterFiveSeconds"}};
};
}  // namespace engine
