#pragma once
// The boxes the menus put up: the question before the game quits ("Yes" quits,
// "No" closes it; built hidden, the caller shows it), and the alert when a saved
// game names a floor this build does not have, or when progress cannot be saved.
#include <string>

#include "Scripts/Game/SceneId.h"

class DialogUI;

namespace game {
// Null (logged) when the dialog template is missing.
DialogUI* BuildExitQuestion();
// Shown at once; "OK" closes it.
DialogUI* ShowMissingFloorAlert(SceneId floor);
// Shown at once, over play or a menu, which go on; "OK" closes it.
DialogUI* ShowSaveFailedAlert(const std::string& why);
}  // namespace game
