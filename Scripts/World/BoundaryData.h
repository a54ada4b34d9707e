#pragma once
// A room's rectangle. The camera keeps the record it was handed (by shared
// pointer) and the areas compare pointers, not values, to tell whether the
// camera still holds their room.
#include "Engine/Serialization/Fields.h"
#include "Scripts/World/BoundaryRange.h"

struct BoundaryData {
    BoundaryRange boundaryX;
    BoundaryRange boundaryY;

    // Moves both ends of each range: a rectangle given relative to an area becomes a world one.
    void SetOffset(float x, float y);
    bool OutOfBoundaries(float x, float y) const;

    void Fields(engine::FieldVisitor& f) {
        f("boundaryX", boundaryX);
        f("boundaryY", boundaryY);
    }
};
