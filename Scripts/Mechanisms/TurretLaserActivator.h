#pragma once
// A marker on a turret's laser switch; it does nothing by itself.
#include "Engine/Core/Component.h"

class TurretLaserActivator : public engine::Component {};
