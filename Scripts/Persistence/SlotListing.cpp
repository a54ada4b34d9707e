/*
 * Collects what a save slot holds and renders it as text lines or JSON. ListSlot goes through the
 * known values, then the dragon flags, then whatever other keys the directory has. For a known
 * key, an absent or bad file still yields the default, and isDefault and error tell the two cases
 * apart. Both renderers work from the finished entries and read no file.
 */
#include "Scripts/Persistence/SlotListing.h"

#include <set>

#include "Scripts/Persistence/SlotValues.h"

std::vector<SlotEntry> ListSlot(const SaveStore& store, std::string_view dir) {
    std::vector<SlotEntry> out;
    if (!SaveStore::IsSafeName(dir)) return out;
    const std::string base = store.basePath() + "/" + std::string(dir) + "/";
    std::set<std::string> listed;

    // `fallback` serves twice: as the value shown when the file gives none, and as the kind the
    // file is expected to hold.
    auto add = [&](std::string key, std::string name, std::optional<SaveValue> fallback) {
        SlotEntry e;
        e.key = key;
        e.name = std::move(name);
        std::string error;
        bool missing = false;
        std::optional<SaveValue> read = SaveStore::ReadFile(base + key + std::string(SaveStore::kExtension), error, &missing);
        if (read && fallback) {
            std::optional<SaveValue> same = AsKindOf(*read, *fallback);
            if (!same) error = std::string("holds a ") + SaveValueKind(*read) + ", not a " + SaveValueKind(*fallback);
            // A kind AsKindOf cannot match empties `read`, which sends a readable file down the
            // same path as a damaged one.
            read = same;
        }
        if (read) e.value = read;
        else {
            e.value = fallback;
            // Only a missing file is marked as default; a bad one carries the default value with
            // an error instead.
            e.isDefault = missing;
            if (!missing) e.error = error;
        }
        listed.insert(key);
        out.push_back(std::move(e));
    };

    for (const SlotValue& v : SlotValues()) add(std::to_string(static_cast<int>(v.id)), v.name, v.defaultValue);
    for (int d = kFirstDragon; d <= kLastDragon; ++d) {
        const auto dragon = static_cast<DragonId>(d);
        // A dragon without a file is listed as bool false.
        add(std::to_string(DragonUnlockKey(dragon)), "Dragons+" + DragonIdName(dragon), SaveValue(false));
    }
    for (const std::string& key : store.Keys(dir))
        if (!listed.count(key)) add(key, "", std::nullopt);
    return out;
}

std::string FormatSlotEntry(const SlotEntry& e) {
    std::string line = e.key;
    if (!e.name.empty()) line += " " + e.name;
    if (e.value) line += std::string(" ") + SaveValueKind(*e.value) + " " + SaveValueText(*e.value);
    if (e.isDefault) line += " (default)";
    if (!e.error.empty()) line += " (unreadable: " + e.error + (e.value ? ", reads as the default)" : ")");
    return line;
}

nlohmann::json SlotListingJson(const std::vector<SlotEntry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const SlotEntry& e : entries) {
        nlohmann::json j;
        j["key"] = e.key;
        if (!e.name.empty()) j["name"] = e.name;
        if (e.value) {
            j["type"] = SaveValueKind(*e.value);
            // The value is text even for numbers: an int 9 gives "9", with "int" under "type".
            j["value"] = SaveValueText(*e.value);
        }
        j["default"] = e.isDefault;
        if (!e.error.empty()) j["error"] = e.error;
        list.push_back(std::move(j));
    }
    return list;
}
