/*
 * Makes the marker type known to the component registry by name.
 */
#include "Scripts/Mechanisms/TurretLaserActivator.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TurretLaserActivator, "TurretLaserActivator")
