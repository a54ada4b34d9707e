#pragma once
// The ten titled levels, in chapter order. Plain data: no scene object, built
// once on first use and shared for the rest of the run.
#include <vector>

#include "Scripts/Game/LevelData.h"

class LevelRepository {
public:
    // The first record with that id; a fresh empty record (no title, no
    // description) for an id that is not in the list.
    static LevelData GetLevelData(LevelId levelId);
    static const std::vector<LevelData>& GetAllLevels();

private:
    static const std::vector<LevelData>& levels();
};
