#pragma once
// A sprite stretched over its rect, or a plain coloured rect when it has no
// sprite. Sliced images keep their borders (in texels, scaled by
// pixelsPerUnitMultiplier into canvas units) and stretch only the middle,
// for button skins and panels.
#include <memory>
#include <string>

#include "Engine/Animation/AnimatedSprite.h"
#include "Engine/Render/SpriteRef.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Simple"}, {1, "Sliced"}};
};

class Image : public Graphic, public IAnimatedSprite {
public:
    // An Animator on the image's object plays its frames here.
    void SetAnimatedSprite(std::shared_ptr<const Sprite> sprite) override { SetSprite(std::move(sprite)); }
    const std::shared_ptr<const Sprite>& animatedSprite() const override { return sprite(); }
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_.sprite(); }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_.Set(std::move(sprite)); }
    // Loads by asset path; logs and clears the sprite on failure.
    bool SetSprite(const std::string& path);
    // Shown instead of the sprite while set (a button's sprite swap); null shows the sprite again.
    void SetOverrideSprite(std::shared_ptr<const Sprite> sprite) { override_ = std::move(sprite); }
    const std::shared_ptr<const Sprite>& activeSprite() const { return override_ ? override_ : sprite_.sprite(); }

    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    // Slice borders in texels.
    void SetBorder(float left, float bottom, float right, float top);
    void SetPixelsPerUnitMultiplier(float m) { pixelsPerUnitMultiplier_ = m > 0 ? m : 1; }

    void Draw(const UIDrawContext& context) const override;
    void Fields(FieldVisitor& f) override;

private:
    void DrawSliced(const UIDrawContext& context, const Sprite& s, const DrawCommand& base) const;

    SpriteRef sprite_;
    std::shared_ptr<const Sprite> override_;
    ImageType type_ = ImageType::Simple;
    float borderLeft_ = 0, borderBottom_ = 0, borderRight_ = 0, borderTop_ = 0;
    float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace engine
