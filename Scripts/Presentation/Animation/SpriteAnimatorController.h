#pragma once
// Holds sprite-list animations and which one is current. It draws nothing:
// content made for it is played by the Animator instead.
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Render/Sprite.h"
#include "Scripts/Presentation/Animation/AnimationData.h"

class SpriteAnimatorController : public engine::Component {
public:
    std::vector<AnimationData> animations;
    std::optional<AnimationData> currentAnimationData;  // none when the last id asked for is absent
    std::shared_ptr<const engine::Sprite> currentSprite;
    float time = 0;
    int index = 0;

    // The first entry of `animations` with `id` becomes current.
    void PlayAnimation(AnimationId id);

    void Fields(engine::FieldVisitor& f) override;
};
