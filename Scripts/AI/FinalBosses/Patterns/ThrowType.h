#pragma once
// How a throw state picks the objects it throws.
#include <cstdint>
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class ThrowType : std::int32_t { Random = 0, AllObjects = 1 };

namespace engine {
template <>
struct EnumNames<ThrowType> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Random"}, {1, "AllObjects"}};
};
}  // namespace engine
