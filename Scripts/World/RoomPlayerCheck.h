#pragma once
// Marks one side of a room exit; it carries nothing.
#include "Engine/Core/Component.h"

class RoomPlayerCheck : public engine::Component {};
