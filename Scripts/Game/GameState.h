#pragma once
// What every subsystem checks before acting, and which controls the game uses.
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class GameState : int { Loading = 1, InGame = 2, GameOver = 3 };  // no 0 on purpose
enum class PlatformId : int { PC = 0, Android = 1 };

namespace engine {
template <>
struct EnumNames<GameState> {
    static constexpr std::pair<int, const char*> values[] = {{1, "Loading"}, {2, "InGame"}, {3, "GameOver"}};
};
template <>
struct EnumNames<PlatformId> {
    static constexpr std::pair<int, const char*> values[] = {{0, "PC"}, {1, "Android"}};
};
}  // namespace engine

inline const char* GameStateName(GameState state) {
    for (const auto& [value, name] : engine::EnumNames<GameState>::values)
        if (value == static_cast<int>(state)) return name;
    return "?";
}
