#pragma once
// The shape of a surface probe's query.
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class LayerCheckerType : int { Ray = 0, Circle = 1, Square = 2, StaticRayCast = 3, AutomaticRayCast = 4 };

namespace engine {
template <>
struct EnumNames<LayerCheckerType> {
    static constexpr std::pair<int, const char*> values[] = {
        {0, "Ray"}, {1, "Circle"}, {2, "Square"}, {3, "StaticRayCast"}, {4, "AutomaticRayCast"}};
};
}  // namespace engine
