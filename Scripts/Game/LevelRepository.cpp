/*
 * Keeps the level titles in one constant table, which both public lookups read: one hands out the
 * table by reference, the other a single record by copy.
 */
#include "Scripts/Game/LevelRepository.h"

#include <algorithm>

const std::vector<LevelData>& LevelRepository::levels() {
    // A function-local static: built on first use, never rebuilt.
    static const std::vector<LevelData> all = {
        {LevelId::CursedForest, "Cursed Forest", ""},
        {LevelId::TheVillage, "The Village", ""},
        {LevelId::TheClockTower, "The Clock Tower", ""},
        {LevelId::TheBridge, "The Bridge", ""},
        {LevelId::TheCave, "The Cave", ""},
        {LevelId::TheMountains, "The Mountains", ""},
        {LevelId::CastleEntrance, "Castle Entrance", ""},
        {LevelId::MainTower, "Main Tower", ""},
        {LevelId::BigRoom, "Big Room", ""},
        {LevelId::BeastTower, "The Beast Tower", ""},
    };
    return all;
}

const std::vector<LevelData>& LevelRepository::GetAllLevels() { return levels(); }

LevelData LevelRepository::GetLevelData(LevelId levelId) {
    const auto& all = levels();
    const auto found = std::find_if(all.begin(), all.end(), [&](const LevelData& d) { return d.levelId == levelId; });
    if (found != all.end()) return *found;
    LevelData empty;
    // The asked id is written into the blank record, which would otherwise claim to be
    // CursedForest: value 266, which is not listed, comes back as 266 with empty texts.
    empty.levelId = levelId;
    return empty;
}
