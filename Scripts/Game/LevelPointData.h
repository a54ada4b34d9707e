#pragma once
// One level's spot on the map of the level screen: the object that marks it
// and the level it stands for.
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Scripts/Game/LevelId.h"

struct LevelPointData {
    engine::Handle<engine::Object> transformPoint;
    LevelId levelId = LevelId::CursedForest;

    void Fields(engine::FieldVisitor& f) {
        f("transformPoint", transformPoint);
        f("levelId", levelId);
    }
};
