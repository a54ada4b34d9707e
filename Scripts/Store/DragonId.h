/*
 * Numbers the dragons and gives two helpers for those numbers: a range test for raw integers and a
 * search of the name table for text.
 */
#pragma once
// Every dragon companion the store sells; there is no value 0.
#include <string>
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class DragonId : int {
    None = -1,
    Blaster = 1,
    Bubble = 2,
    Chaos = 3,
    Drak = 4,
    Icy = 5,
    Infernus = 6,
    Pyro = 7,
    SoulsSteal = 8,
    Tempest = 9,
    Venom = 10,
    WindStorm = 11,
    Void = 12,
};

// IsDragon relies on the values running without gaps: 1 and 12 pass, while 0, 13 and None's -1
// fail. A dragon added at the end must move kLastDragon.
constexpr int kFirstDragon = 1;
constexpr int kLastDragon = 12;
constexpr bool IsDragon(int value) { return value >= kFirstDragon && value <= kLastDragon; }

namespace engine {
template <>
struct EnumNames<DragonId> {
    static constexpr std::pair<int, const char*> values[] = {
        {-1, "None"},     {1, "Blaster"},  {2, "Bubble"},   {3, "Chaos"},  {4, "Drak"},
        {5, "Icy"},       {6, "Infernus"}, {7, "Pyro"},     {8, "SoulsSteal"},
        {9, "Tempest"},   {10, "Venom"},   {11, "WindStorm"}, {12, "Void"},
    };
};
}  // namespace engine

// "Blaster"; a value outside the list as its number.
inline std::string DragonIdName(DragonId id) {
    // Value 12 gives "Void"; 0 is not in the table and gives "0".
    for (const auto& [value, name] : engine::EnumNames<DragonId>::values)
        if (value == static_cast<int>(id)) return name;
    return std::to_string(static_cast<int>(id));
}
