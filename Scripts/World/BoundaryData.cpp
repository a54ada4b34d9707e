/*
 * Shifts a rectangle in place and tests points against it; a point exactly on an edge counts as
 * inside.
 */
#include "Scripts/World/BoundaryData.h"

void BoundaryData::SetOffset(float x, float y) {
    boundaryX.min += x;
    boundaryX.max += x;
    boundaryY.min += y;
    boundaryY.max += y;
}

bool BoundaryData::OutOfBoundaries(float x, float y) const {
    return x < boundaryX.min || x > boundaryX.max || y < boundaryY.min || y > boundaryY.max;
}
