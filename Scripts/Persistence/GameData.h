#pragma once
// The summary of a slot the slot screen shows. Plain data, owned by the caller.
#include "Engine/Serialization/Fields.h"
#include "Scripts/Game/SceneId.h"

struct GameData {
    float timePlaying = 0;  // seconds
    int score = 0;
    int deathsNumber = 0;
    int heroLevel = 0;
    int applesNumber = 0;
    int applesLevelNumber = 0;
    SceneId currentSceneId = SceneId::Floor1;

    void Fields(engine::FieldVisitor& f) {
        f("timePlaying", timePlaying);
        f("score", score);
        f("deathsNumber", deathsNumber);
        f("heroLevel", heroLevel);
        f("applesNumber", applesNumber);
        f("applesLevelNumber", applesLevelNumber);
        f("currentSceneId", currentSceneId);
    }
};
