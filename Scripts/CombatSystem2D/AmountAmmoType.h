#pragma once
#include <utility>

#include "Engine/Serialization/Fields.h"

// Whether a ranged weapon counts its ammunition. Nothing spends it yet.
enum class AmountAmmoType : int { Infinite = 0, HasLimit = 1 };

namespace engine {
template <>
struct EnumNames<AmountAmmoType> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Infinite"}, {1, "HasLimit"}};
};
}  // namespace engine
