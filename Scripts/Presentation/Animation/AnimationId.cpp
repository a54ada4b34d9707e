/*
 * Turns an animation id into text by scanning its name table.
 */
#include "Scripts/Presentation/Animation/AnimationId.h"

std::string AnimationIdName(AnimationId id) {
    for (const auto& [value, name] : engine::EnumNames<AnimationId>::values)
        if (value == static_cast<int>(id)) return name;
    // 13 has no row, so it gives "13".
    return std::to_string(static_cast<int>(id));
}
