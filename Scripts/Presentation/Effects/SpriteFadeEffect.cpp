/*
 * Registers the sprite renderer version of the shared colour fade.
 */
#include "Scripts/Presentation/Effects/SpriteFadeEffect.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SpriteFadeEffect, "SpriteFadeEffect")
