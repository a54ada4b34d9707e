#pragma once
// The camera's view as offsets from its centre: left and right in x, bottom
// and top in y, and the width and height they span.
#include "Scripts/World/BoundaryRange.h"

struct CameraSize {
    BoundaryRange boundaryX;
    BoundaryRange boundaryY;
    float cameraSizeX = 0;
    float cameraSizeY = 0;

    // Stores and returns the view's width.
    float GetSIzeX();
    // Stores and returns the view's height.
    float GetSIzeY();
};
