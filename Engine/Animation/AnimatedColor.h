#pragma once
// A colour an animation may drive. UI widgets (Image, Text, CanvasGroup)
// implement it; an Animator prefers it over the SpriteRenderer of its object
// when both are there, so one clip can fade a widget or tint a sprite.
#include "Engine/Core/Math.h"

namespace engine {

class IAnimatedColor {
public:
    virtual ~IAnimatedColor() = default;
    virtual void SetAnimatedColor(Color color) = 0;
    virtual Color animatedColor() const = 0;
};

}  // namespace engine
