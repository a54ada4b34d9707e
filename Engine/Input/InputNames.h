#pragma once
// The names of the game's controls: every axis and button a source may set and
// a script may name. A script that names anything else is refused, so a typo
// ("Sumbit") is an error rather than a silent no-op.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// "Horizontal", "Vertical" and the touch pad's "DPad.x" / "DPad.y".
bool IsInputAxis(std::string_view name);
// "Jump", "Attack", "PowerUp", "Submit", "Cancel", "StoreButton", "DebugExit", "Pause".
bool IsInputButton(std::string_view name);
const std::vector<std::string>& InputAxisNames();
const std::vector<std::string>& InputButtonNames();

}  // namespace engine
