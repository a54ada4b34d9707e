#pragma once
// The shape of a bullet rain.
#include <cstdint>
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class ShootShape : std::int32_t { Ray = 0, Circle = 1, Cone = 2 };

namespace engine {
template <>
struct EnumNames<ShootShape> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Ray"}, {1, "Circle"}, {2, "Cone"}};
};
}  // namespace engine
