/*
 * Registers the marker, which has no data or behaviour of its own.
 */
#include "Scripts/CombatSystem2D/MeleeCombatWeapon.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(MeleeCombatWeapon, "MeleeCombatWeapon")
