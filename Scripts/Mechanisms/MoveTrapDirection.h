#pragma once
// The way a moving trap or a thrown object goes. The diagonals are the unnormalised (±1, ±1).
#include <utility>

#include "Engine/Core/Math.h"
#include "Engine/Serialization/Fields.h"

enum class MoveTrapDirection : int {
    Right = 1,
    Left = 2,
    Up = 3,
    Down = 4,
    LeftUpDiagonal = 5,
    RightUpDiagonal = 6,
    LeftDownDiagonal = 7,
    RightDownDiagonal = 8,
};

namespace engine {
template <>
struct EnumNames<MoveTrapDirection> {
    static constexpr std::pair<int, const char*> values[] = {{1, "Right"},
                                                             {2, "Left"},
                                                             {3, "Up"},
                                                             {4, "Down"},
                                                             {5, "LeftUpDiagonal"},
                                                             {6, "RightUpDiagonal"},
                                                             {7, "LeftDownDiagonal"},
                                                             {8, "RightDownDiagonal"}};
};
}  // namespace engine

// The step of a moving trap for `direction`; a value outside the list keeps `previous`.
engine::Vec2 MoveTrapDirectionVector(MoveTrapDirection direction, engine::Vec2 previous);
