#pragma once
// Marks an energy pickup's object for content; it has no behaviour of its own.
#include "Engine/Core/Component.h"

class EnergyController : public engine::Component {};
