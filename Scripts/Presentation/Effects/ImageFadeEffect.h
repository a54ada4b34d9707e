#pragma once
// Fades the alpha of the UI image on its object; its `spriteRenderer` field holds the image.
#include "Engine/UI/Image.h"
#include "Scripts/Presentation/Effects/ColorFadeEffect.h"

class ImageFadeEffect : public ColorFadeEffect<engine::Image> {};
