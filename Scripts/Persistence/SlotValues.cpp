/*
 * Table-driven description of a slot's values: each row ties an id to its name, default and
 * numeric range. FindSlotValue scans the rows, and CountUp uses it to learn where a counter must
 * stop. DragonUnlockKey computes the keys that have no row, and AsKindOf settles which stored
 * kinds may stand in for the wanted one.
 */
#include "Scripts/Persistence/SlotValues.h"

#include <limits>

using V = SaveSystem::VariableId;

namespace {
// The gold, the hero level and both apple counts of a fresh slot read as 1.
// Ranges: far past what a player reaches, well short of the int limit the arithmetic would overflow at.
const SlotValue kSlotValues[] = {
    {V::CurrentSceneId, "CurrentSceneId", SceneId::Floor1},
    {V::Score, "Score", std::int32_t{0}, 0, 1e9},
    {V::TimePlaying, "TimePlaying", 0.0f, 0, 1e9},
    {V::DeathsNumber, "DeathsNumber", std::int32_t{0}, 0, 1e6},
    {V::HeroLevel, "HeroLevel", std::int32_t{1}, 1, 1000},
    {V::ApplesNumber, "ApplesNumber", std::int32_t{1}, 0, 1e6},
    {V::CurrentDragon, "CurrentDragon", std::int32_t{static_cast<int>(DragonId::None)}},
    {V::ApplesLevelNumber, "ApplesLevelNumber", std::int32_t{1}, 0, 1e6},
    {V::HeroGold, "HeroGold", std::int32_t{1}, 0, 1e9},
    {V::Health, "Health", std::int32_t{3}, 1, 10},
};
}  // namespace

std::span<const SlotValue> SlotValues() { return kSlotValues; }

const SlotValue* FindSlotValue(SaveSystem::VariableId id) {
    for (const SlotValue& v : kSlotValues)
        if (v.id == id) return &v;
    return nullptr;
}

// A key with no row, or whose max isn't above its min, is capped at the int limit instead.
// HeroLevel goes from 999 to 1000 and then stays; 1500 would come back as 1000.
int CountUp(SaveSystem::VariableId id, int value) {
    const SlotValue* v = FindSlotValue(id);
    const int top = v && v->max > v->min ? static_cast<int>(v->max) : std::numeric_limits<int>::max();
    return value >= top ? top : value + 1;
}

int DragonUnlockKey(DragonId dragon) { return static_cast<int>(V::Dragons) + static_cast<int>(dragon); }

std::optional<SaveValue> AsKindOf(const SaveValue& value, const SaveValue& wanted) {
    if (value.index() == wanted.index()) return value;
    if (std::holds_alternative<SceneId>(wanted) && std::holds_alternative<std::int32_t>(value))
        return static_cast<SceneId>(std::get<std::int32_t>(value));
    // Only scene and int convert into each other; an int offered for a float gives nothing.
    if (std::holds_alternative<std::int32_t>(wanted) && std::holds_alternative<SceneId>(value))
        return static_cast<std::int32_t>(std::get<SceneId>(value));
    return std::nullopt;
}
