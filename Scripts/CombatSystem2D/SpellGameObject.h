#pragma once
// Marks an object as a spell; it carries no behaviour of its own.
#include "Engine/Core/Component.h"

class SpellGameObject : public engine::Component {};
