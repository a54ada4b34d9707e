#pragma once
// A marker on circling turrets; it does nothing by itself.
#include "Engine/Core/Component.h"

class TurretCircleState : public engine::Component {};
