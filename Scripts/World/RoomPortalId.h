#pragma once
// Which way a room exit leads: written on exits in the scenes for the level
// author; nothing acts on it.
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class RoomPortalId : int { Up = 0, Down = 1, Left = 2, Right = 3 };

template <>
struct engine::EnumNames<RoomPortalId> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Up"}, {1, "Down"}, {2, "Left"}, {3, "Right"}};
};
