/*
 * Translates between TagId values and scene tags by searching the EnumNames table.
 */
#include "Scripts/CombatSystem2D/TagId.h"

std::string_view TagIdName(TagId id) {
    for (const auto& [value, name] : engine::EnumNames<TagId>::values)
        if (value == static_cast<int>(id)) return name;
    return {};
}

bool TagIdMatches(TagId id, std::string_view tag) {
    std::string_view name = TagIdName(id);
    // An unlisted value has an empty name; the first test keeps it from matching an empty tag.
    return !name.empty() && name == tag;
}
