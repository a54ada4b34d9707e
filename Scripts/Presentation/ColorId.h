/*
 * Defines a numbered colour list and the table that gives each number its text name.
 */
#pragma once
// The colours game content names by number.
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class ColorId : int { Blue = 0, Yellow = 1, Orange = 2, Red = 3, Brown = 4, Purple = 5, Cyan = 6 };

namespace engine {
// Numbers and names repeat the enum by hand, so a new colour needs an entry in both.
template <>
struct EnumNames<ColorId> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Blue"},  {1, "Yellow"}, {2, "Orange"}, {3, "Red"},
                                                             {4, "Brown"}, {5, "Purple"}, {6, "Cyan"}};
};
}  // namespace engine
