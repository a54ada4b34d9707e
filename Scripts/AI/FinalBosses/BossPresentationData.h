#pragma once
// One boss's title picture: an object carrying an ImageFadeEffect.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/FinalBosses/FinalBossId.h"

struct BossPresentationData {
    FinalBossId finalBossId = FinalBossId::None;
    engine::Handle<engine::Object> animationObject;

    void Fields(engine::FieldVisitor& f) {
        f("finalBossId", finalBossId);
        f("animationObject", animationObject);
    }
};
