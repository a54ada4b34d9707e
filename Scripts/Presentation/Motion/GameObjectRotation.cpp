/*
 * Registers the presentation scripts' spin component, whose behaviour is all inherited.
 */
#include "Scripts/Presentation/Motion/GameObjectRotation.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(GameObjectRotation, "GameObjectRotation")
