#include "Scripts/Persistence/SlotValues.h"

using V = SaveSystem::VariableId;

namespace {
// The gold, the hero level and both apple counts of a fresh slot read as 1.
const SlotValue kSlotValues[] = {
    {V::CurrentSceneId, "CurrentSceneId", SceneId::Floor1},
    {V::Score, "Score", std::int32_t{0}},
    {V::TimePlaying, "TimePlaying", 0.0f},
    {V::DeathsNumber, "DeathsNumber", std::int32_t{0}},
    {V::HeroLevel, "HeroLevel", std::int32_t{1}},
    {V::ApplesNumber, "ApplesNumber", std::int32_t{1}},
    {V::CurrentDragon, "CurrentDragon", std::int32_t{static_cast<int>(DragonId::None)}},
    {V::ApplesLevelNumber, "ApplesLevelNumber", std::int32_t{1}},
    {V::HeroGold, "HeroGold", std::int32_t{1}},
    {V::Health, "Health", std::int32_t{3}},
};
}  // namespace

std::span<const SlotValue> SlotValues() { return kSlotValues; }

const SlotValue* FindSlotValue(SaveSystem::VariableId id) {
    for (const SlotValue& v : kSlotValues)
        if (v.id == id) return &v;
    return nullptr;
}

int DragonUnlockKey(DragonId dragon) { return static_cast<int>(V::Dragons) + static_cast<int>(dragon); }

std::optional<SaveValue> AsKindOf(const SaveValue& value, const SaveValue& wanted) {
    if (value.index() == wanted.index()) return value;
    if (std::holds_alternative<SceneId>(wanted) && std::holds_alternative<std::int32_t>(value))
        return static_cast<SceneId>(std::get<std::int32_t>(value));
    if (std::holds_alternative<std::int32_t>(wanted) && std::holds_alternative<SceneId>(value))
        return static_cast<std::int32_t>(std::get<SceneId>(value));
    return std::nullopt;
}
