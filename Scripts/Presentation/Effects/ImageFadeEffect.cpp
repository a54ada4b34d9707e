/*
 * Registers the UI image version of the shared colour fade.
 */
#include "Scripts/Presentation/Effects/ImageFadeEffect.h"

#include "Engine/Core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ImageFadeEffect, "ImageFadeEffect")
