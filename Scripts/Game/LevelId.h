#pragma once
// The coarser division of the world into titled levels. The values jump from
// 265 to 272 on purpose: saved data and content already use them.
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class LevelId : int {
    CursedForest = 257,
    TheVillage = 258,
    TheClockTower = 259,
    TheBridge = 260,
    TheCave = 261,
    TheMountains = 262,
    CastleEntrance = 263,
    MainTower = 264,
    BigRoom = 265,
    BeastTower = 272,
};

namespace engine {
template <>
struct EnumNames<LevelId> {
    static constexpr std::pair<int, const char*> values[] = {
        {257, "CursedForest"},   {258, "TheVillage"}, {259, "TheClockTower"}, {260, "TheBridge"},
        {261, "TheCave"},        {262, "TheMountains"}, {263, "CastleEntrance"}, {264, "MainTower"},
        {265, "BigRoom"},        {272, "BeastTower"}};
};
}  // namespace engine

// The identifier's name ("CursedForest"); "" for a value outside the list.
inline const char* LevelIdName(LevelId id) {
    for (const auto& [value, name] : engine::EnumNames<LevelId>::values)
        if (value == static_cast<int>(id)) return name;
    return "";
}
