#pragma once
// A saved door: whether it is closed.
struct DoorData {
    bool isClosed = false;

    bool operator==(const DoorData&) const = default;
};
