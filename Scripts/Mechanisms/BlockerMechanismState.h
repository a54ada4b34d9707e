#pragma once
// Where a blocker (a gate driven by a lever) stands or is going.
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class BlockerMechanismState : int { IdleRise = 0, IdleHide = 1, Rise = 2, Hide = 3 };

namespace engine {
template <>
struct EnumNames<BlockerMechanismState> {
    static constexpr std::pair<int, const char*> values[] = {
        {0, "IdleRise"}, {1, "IdleHide"}, {2, "Rise"}, {3, "Hide"}};
};
}  // namespace engine
