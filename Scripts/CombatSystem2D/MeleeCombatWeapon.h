#pragma once
// Marks a scene object as a melee weapon; holders look for it.
#include "Engine/Core/Component.h"

class MeleeCombatWeapon : public engine::Component {};
