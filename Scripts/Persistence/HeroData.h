#pragma once
// A saved hero: its gold, its health and where it stands. The position is a
// reference in the saved stream, so a record may hold none.
#include <optional>

#include "Scripts/Persistence/SerializableVector3.h"

struct HeroData {
    int gold = 0;
    int health = 0;
    std::optional<SerializableVector3> currentPosition;

    bool operator==(const HeroData&) const = default;
};
