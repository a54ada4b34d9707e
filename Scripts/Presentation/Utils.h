#pragma once
// Small helpers the presentation scripts share.
#include "Engine/Core/Math.h"
#include "Scripts/Presentation/ColorId.h"

struct Utils {
    // The colour of `colorId`, opaque; white for any value outside the table.
    static engine::Color GetColorFromColorId(ColorId colorId);
};
