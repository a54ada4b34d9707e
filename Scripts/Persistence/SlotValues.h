#pragma once
// The values a slot holds, with what each reads as when its file is missing.
#include <optional>
#include <span>
#include <string>

#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/Persistence/SaveValue.h"

struct SlotValue {
    SaveSystem::VariableId id;
    const char* name;
    SaveValue defaultValue;
    // The numbers the game can reach (ints and floats): a stored value below reads as the
    // default, one above as `max`, each with an error naming the file.
    double min = 0, max = 0;
};

// Every slot key below the dragon flags, in number order (CurrentSlot is not stored).
std::span<const SlotValue> SlotValues();
// The entry for `id`, or null.
const SlotValue* FindSlotValue(SaveSystem::VariableId id);
// `value` as the kind of `wanted`, or nothing. A scene and an int stand for each
// other: on disk the scene is an int in a box.
std::optional<SaveValue> AsKindOf(const SaveValue& value, const SaveValue& wanted);
// `value` + 1, held at the top of the key's range: a counter never overflows.
int CountUp(SaveSystem::VariableId id, int value);
// The key of a dragon's unlock flag: Dragons + the dragon's number.
int DragonUnlockKey(DragonId dragon);
