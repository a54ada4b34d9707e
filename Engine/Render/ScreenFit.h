#pragma once
// Fits the authored picture into the output: the authored aspect is kept and
// the rest is letterbox bars; with integer scaling the picture is a whole
// multiple of the authored resolution (crisp pixel art), when it fits at all.
//
// Screen points are output pixels from the bottom-left corner, y up (a mouse
// position from SDL needs y flipped: outputHeight - y). Viewport points are
// 0..1 across the game picture, also from its bottom-left corner.
//
// Parts of the output may be kept clear of the picture (on-screen controls on
// a phone): the picture is then the largest one that overlaps none of them,
// as near the middle of the output as it can be; the bars hold what is kept
// clear. When nothing fits beside them, they are ignored.
#include <functional>
#include <vector>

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

    // Asked on every refit, once the output size is known: the rectangles (output pixels from the
    // top-left corner) the picture must leave uncovered.
    using KeepClear = std::function<void(const ScreenFit& screen, std::vector<RectInt>& out)>;
    int AddKeepClear(KeepClear keepClear);
    void RemoveKeepClear(int id);
    // What the last refit kept clear.
    const std::vector<RectInt>& keptClear() const { return keptClear_; }

    // The picture fitted into `area`, centred in it.
    RectInt FitInto(const RectInt& area) const;
    // The largest picture in an output of this size overlapping none of `clear`, as near the
    // output's middle as it can be; empty (w = 0) when none fits.
    RectInt FitBeside(int outputWidth, int outputHeight, const std::vector<RectInt>& clear) const;

private:
    int designWidth_ = 1280, designHeight_ = 720;
    bool integerScaling_ = false;
    int outputWidth_ = 0, outputHeight_ = 0;
    RectInt viewport_;
    struct KeepClearEntry {
        int id;
        KeepClear fn;
    };
    std::vector<KeepClearEntry> keepClear_;
    int nextKeepClear_ = 1;
    std::vector<RectInt> keptClear_;
};

}  // namespace engine
