#pragma once
// The title record of one level: what the level screen types under the chapter line.
#include <string>

#include "Scripts/Game/LevelId.h"

struct LevelData {
    LevelId levelId = LevelId::CursedForest;
    std::string levelName;
    std::string levelDescription;

    void Fields(engine::FieldVisitor& f) {
        f("levelId", levelId);
        f("levelName", levelName);
        f("levelDescription", levelDescription);
    }
};
