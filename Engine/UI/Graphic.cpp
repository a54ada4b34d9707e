/*
 * Combines a graphic's colour, state tint and group alpha by multiplying channel by channel.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/UISystem.h"

namespace engine {

Color Graphic::DrawColor(float groupAlpha) const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a * groupAlpha};
}

void Graphic::Awake() { world().GetSystem<UISystem>(); }

// The state tint is left out, since a button's transition sets it each frame.
void Graphic::Fields(FieldVisitor& f) {
    f("color", color_);
    f("raycastTarget", raycastTarget_);
}

}  // namespace engine
