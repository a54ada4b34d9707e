#pragma once
// The three save slots. A slot number outside these is still usable as a
// directory name (its decimal number), which is what "no slot" (3) becomes.
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class SlotId : int { Slot0 = 0, Slot1 = 1, Slot2 = 2 };

constexpr int kSlotCount = 3;

namespace engine {
template <>
struct EnumNames<SlotId> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Slot0"}, {1, "Slot1"}, {2, "Slot2"}};
};
}  // namespace engine
