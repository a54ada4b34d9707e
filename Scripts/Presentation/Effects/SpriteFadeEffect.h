#pragma once
// Fades the alpha of the sprite renderer on its object (lasers, the hero).
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Presentation/Effects/ColorFadeEffect.h"

class SpriteFadeEffect : public ColorFadeEffect<engine::SpriteRenderer> {};
