#pragma once
// The box both menus ask before the game quits: "Yes" quits, "No" closes it.
// Built hidden; the caller shows it when it wants.
class DialogUI;

namespace game {
// Null (logged) when the dialog template is missing.
DialogUI* BuildExitQuestion();
}  // namespace game
