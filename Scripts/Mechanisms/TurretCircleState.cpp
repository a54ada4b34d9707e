/*
 * Registers the marker component under its name and adds no behaviour.
 */
#include "Scripts/Mechanisms/TurretCircleState.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TurretCircleState, "TurretCircleState")
