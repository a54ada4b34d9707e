#pragma once
// The steps of a room door's sequence. MovePlayerToNextRoom is never entered:
// the player walks through on their own while the door stands open.
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class RoomDoorState : int {
    Idle = 0,
    PlayerIsAtTheDoor = 1,
    MoveCameraInMiddle = 2,
    OpenDoor = 3,
    MovePlayerToNextRoom = 4,
    CloseDoor = 5,
    MoveCameraToNextRoom = 6,
    ReturnControlToPlayer = 7,
};

template <>
struct engine::EnumNames<RoomDoorState> {
    static constexpr std::pair<int, const char*> values[] = {
        {0, "Idle"},     {1, "PlayerIsAtTheDoor"},    {2, "MoveCameraInMiddle"},   {3, "OpenDoor"},
        {4, "MovePlayerToNextRoom"}, {5, "CloseDoor"}, {6, "MoveCameraToNextRoom"}, {7, "ReturnControlToPlayer"}};
};
