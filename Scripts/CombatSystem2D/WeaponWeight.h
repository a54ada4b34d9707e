#pragma once
#include <utility>

#include "Engine/Serialization/Fields.h"

// How hard a ranged weapon kicks: the camera shake played at every projectile it launches.
enum class WeaponWeight : int { Light = 1, Midle = 2, Heavy = 3, VeryHeavy = 4 };

namespace engine {
template <>
struct EnumNames<WeaponWeight> {
    static constexpr std::pair<int, const char*> values[] = {
        {1, "Light"}, {2, "Midle"}, {3, "Heavy"}, {4, "VeryHeavy"}};
};
}  // namespace engine
