/*
 * Finds a colour's name in its EnumNames table; unlisted values give "Blue".
 */
#include "Scripts/Vehicles/FloatingVehicleTypes.h"

const char* AnimationColorName(AnimationColor color) {
    for (const auto& [value, name] : engine::EnumNames<AnimationColor>::values)
        if (value == static_cast<int>(color)) return name;
    return "Blue";
}
