/*
 * Registers the empty marker component under its own name.
 */
#include "Scripts/World/RoomPlayerCheck.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(RoomPlayerCheck, "RoomPlayerCheck")
