#pragma once
// Fits the authored picture into the output: the authored aspect is kept and
// the rest is letterbox bars; with integer scaling the picture is a whole
// multiple of the authored resolution (crisp pixel art), when it fits at all.
//
// Screen points are output pixels from the bottom-left corner, y up (a mouse
// position from SDL needs y flipped: outputHeight - y). Viewport points are
// 0..1 across the game picture, also from its bottom-left corner.
#include "Engine/Core/Math.h"
#include "Engine/Render/Sprite.h"

namespace engine {

class ScreenFit {
public:
    ScreenFit() { Refit(designWidth_, designHeight_); }

    void SetDesignResolution(int width, int height);
    void SetIntegerScaling(bool on);
    // Recomputes the viewport for an output of this size (the window was resized).
    void Refit(int outputWidth, int outputHeight);

    int designWidth() const { return designWidth_; }
    int designHeight() const { return designHeight_; }
    bool integerScaling() const { return integerScaling_; }
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    // The picture inside the output, in output pixels from the top-left corner.
    const RectInt& viewport() const { return viewport_; }
    float aspect() const { return viewport_.h > 0 ? float(viewport_.w) / float(viewport_.h) : 16.0f / 9.0f; }

    Vec2 ScreenToViewport(Vec2 screen) const;
    Vec2 ViewportToScreen(Vec2 viewport) const;

private:
    int designWidth_ = 1280, designHeight_ = 720;
    bool integerScaling_ = false;
    int outputWidth_ = 0, outputHeight_ = 0;
    RectInt viewport_;
};

}  // namespace engine
