#pragma once
// Which side a door stands on: written on doors in the scenes for the level
// author; nothing acts on it.
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class RoomDoorType : int { Right = 0, Left = 1 };

template <>
struct engine::EnumNames<RoomDoorType> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Right"}, {1, "Left"}};
};
