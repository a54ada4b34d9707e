/*
 * Registers the component under its name; the counting itself is inline in the class.
 */
#include "Scripts/Demo/TriggerCounter.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Demo::TriggerCounter, "Demo.TriggerCounter")
