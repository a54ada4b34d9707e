/*
 * Refreshes the stored spans from the edge offsets; edges -8 and 8 give 16.
 */
#include "Scripts/World/CameraSize.h"

#include <cmath>

float CameraSize::GetSIzeX() {
    cameraSizeX = std::fabs(boundaryX.min - boundaryX.max);
    return cameraSizeX;
}

float CameraSize::GetSIzeY() {
    cameraSizeY = std::fabs(boundaryY.min - boundaryY.max);
    return cameraSizeY;
}
