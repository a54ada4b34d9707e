/*
 * Registers the marker component with the engine under its own name.
 */
#include "Scripts/CombatSystem2D/SpellGameObject.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SpellGameObject, "SpellGameObject")
