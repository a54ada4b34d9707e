#pragma once
// How an enemy wakes. A delayed mode's value is its delay in whole seconds.
#include <cstdint>
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class EnemyAwakeMode : std::int32_t {
    AlwaysAwake = -1,  // at creation, without being seen
    NormalAwake = 0,   // when seen, on a later tick
    AwakeAfterASecond = 1,
    AwakeAfterTwoSeconds = 2,
    AwakeAfterThreeSeconds = 3,
    AwakeAfterFourSeconds = 4,
    AwakeAfterFiveSeconds = 5,
    AwakeByVision = 6,  // when its activation probe touches the hero
};

namespace engine {
template <>
struct EnumNames<EnemyAwakeMode> {
    static constexpr std::pair<int, const char*> values[] = {
        {-1, "AlwaysAwake"},           {0, "NormalAwake"},
        {1, "AwakeAfterASecond"},      {2, "AwakeAfterTwoSeconds"},
        {3, "AwakeAfterThreeSeconds"}, {4, "AwakeAfterFourSeconds"},
        {5, "AwakeAfterFiveSeconds"},  {6, "AwakeByVision"}};
};
}  // namespace engine
