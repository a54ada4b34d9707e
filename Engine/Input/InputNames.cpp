/*
 * Holds the fixed lists of control names; the checks search the very lists that callers can print,
 * so the names accepted and the names shown cannot drift apart.
 */
#include "Engine/Input/InputNames.h"

#include <algorithm>

namespace engine {

const std::vector<std::string>& InputAxisNames() {
    static const std::vector<std::string> names = {"Horizontal", "Vertical", "DPad.x", "DPad.y"};
    return names;
}

const std::vector<std::string>& InputButtonNames() {
    static const std::vector<std::string> names = {"Jump",   "Attack",      "PowerUp",   "Submit",
                                                   "Cancel", "StoreButton", "DebugExit", "Pause"};
    return names;
}

bool IsInputAxis(std::string_view name) {
    const auto& names = InputAxisNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsInputButton(std::string_view name) {
    const auto& names = InputButtonNames();
    // The match is exact and case-sensitive: "Jump" passes, "jump" does not.
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace engine
