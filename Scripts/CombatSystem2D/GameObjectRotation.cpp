/*
 * Registers the spinner under its namespaced name; its behaviour comes from SelfRotation.
 */
#include "Scripts/CombatSystem2D/GameObjectRotation.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(CombatSystem2D::GameObjectRotation, "CombatSystem2D.GameObjectRotation")
