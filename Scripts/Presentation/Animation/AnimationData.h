/*
 * Groups an id, a loop flag and an ordered list of frames into one record, and passes all three to
 * a field visitor under fixed names.
 */
#pragma once
// A sprite-list animation, named by its AnimationId.
#include <vector>

#include "Engine/Serialization/Fields.h"
#include "Scripts/Presentation/Animation/AnimationId.h"
#include "Scripts/Presentation/Animation/AnimtionSpriteData.h"

struct AnimationData {
    bool isLoop = false;
    AnimationId animationId = AnimationId::Idle;
    std::vector<AnimtionSpriteData> spritesData;

    void Fields(engine::FieldVisitor& f) {
        f("isLoop", isLoop);
        f("animationId", animationId);
        f("spritesData", spritesData);
    }
};
