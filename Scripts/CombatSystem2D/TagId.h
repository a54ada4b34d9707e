#pragma once
// The tags combat code asks for by name. A value matches a scene object's tag
// when the tag is exactly the value's name ("Player", "Enemy", ...).
#include <string_view>
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class TagId : int { Player = 0, Enemy = 1, Ground = 2, PowerUpHolder = 3 };

// The tag a value stands for; "" for a value outside the list.
std::string_view TagIdName(TagId id);
// Exact and case-sensitive: "player" is not "Player".
bool TagIdMatches(TagId id, std::string_view tag);

namespace engine {
template <>
struct EnumNames<TagId> {
    static constexpr std::pair<int, const char*> values[] = {
        {0, "Player"}, {1, "Enemy"}, {2, "Ground"}, {3, "PowerUpHolder"}};
};
}  // namespace engine
