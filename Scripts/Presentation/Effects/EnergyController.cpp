/*
 * Registers the empty marker component under the name content uses.
 */
#include "Scripts/Presentation/Effects/EnergyController.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(EnergyController, "EnergyController")
