/*
 * Numbers the steps of a breaking platform's cycle and pairs each with its text name; a new step
 * needs both.
 */
#pragma once
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class BreakablePlatformState : int { None = 0, StartBreaking = 1, Fall = 2 };

namespace engine {
template <>
struct EnumNames<BreakablePlatformState> {
    static constexpr std::pair<int, const char*> values[] = {{0, "None"}, {1, "StartBreaking"}, {2, "Fall"}};
};
}  // namespace engine
