/*
 * Selects a sprite-list animation by id and holds it as the current one; the visitor gets the
 * list, time and index, but not the selection.
 */
#include "Scripts/Presentation/Animation/SpriteAnimatorController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(SpriteAnimatorController, "SpriteAnimatorController")

void SpriteAnimatorController::PlayAnimation(AnimationId id) {
    currentAnimationData.reset();
    for (const AnimationData& data : animations)
        if (data.animationId == id) {
            // A copy, so later edits to `animations` don't reach it.
            currentAnimationData = data;
            break;
        }
}

void SpriteAnimatorController::Fields(engine::FieldVisitor& f) {
    f("animations", animations);
    f("time", time);
    f("index", index);
}
