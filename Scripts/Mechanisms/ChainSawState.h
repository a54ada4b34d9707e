/*
 * Numbers a saw's two states and pairs each with its text name; note that on is 0.
 */
#pragma once
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class ChainSawState : int { TurnOn = 0, TurnOff = 1 };

namespace engine {
template <>
struct EnumNames<ChainSawState> {
    static constexpr std::pair<int, const char*> values[] = {{0, "TurnOn"}, {1, "TurnOff"}};
};
}  // namespace engine
