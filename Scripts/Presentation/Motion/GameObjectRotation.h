#pragma once
// Spins its object (the chain lift's gears).
#include "Scripts/Presentation/Motion/SelfRotation.h"

class GameObjectRotation : public SelfRotation {};
