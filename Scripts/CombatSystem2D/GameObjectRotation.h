#pragma once
// The combat scripts' own spinner; it behaves exactly like ::GameObjectRotation.
#include "Scripts/Presentation/Motion/SelfRotation.h"

namespace CombatSystem2D {

class GameObjectRotation : public SelfRotation {};

}  // namespace CombatSystem2D
