#pragma once
// A sprite an animation may drive when its object has no SpriteRenderer: the
// UI Image implements it, so a clip can play inside a screen (a preview).
#include <memory>

namespace engine {

class Sprite;

class IAnimatedSprite {
public:
    virtual ~IAnimatedSprite() = default;
    virtual void SetAnimatedSprite(std::shared_ptr<const Sprite> sprite) = 0;
    virtual const std::shared_ptr<const Sprite>& animatedSprite() const = 0;
};

}  // namespace engine
