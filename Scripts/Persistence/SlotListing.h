#pragma once
// Everything a slot holds, for the save tool and the run report: each slot
// key with its name, every dragon's unlock flag, then any other .dat file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/Persistence/SaveStore.h"
#include "Scripts/Persistence/SaveValue.h"

struct SlotEntry {
    std::string key;                 // the file's name without ".dat"
    std::string name;                // "HeroGold", "Dragons+Blaster"; empty for other files
    std::optional<SaveValue> value;  // what it reads as; nothing for an unreadable other file
    bool isDefault = false;          // no file: the value is the default
    std::string error;               // why the file could not be used (the value is then the default)
};

std::vector<SlotEntry> ListSlot(const SaveStore& store, std::string_view dir);
// One line per entry: "9 HeroGold int 250", "... (default)", "... (unreadable: why)".
std::string FormatSlotEntry(const SlotEntry& entry);
nlohmann::json SlotListingJson(const std::vector<SlotEntry>& entries);
