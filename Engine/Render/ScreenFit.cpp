#include "Engine/Render/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScreenFit::SetDesignResolution(int width, int height) {
    designWidth_ = std::max(1, width);
    designHeight_ = std::max(1, height);
    Refit(outputWidth_, outputHeight_);
}

void ScreenFit::SetIntegerScaling(bool on) {
    integerScaling_ = on;
    Refit(outputWidth_, outputHeight_);
}

void ScreenFit::Refit(int outputWidth, int outputHeight) {
    outputWidth_ = std::max(1, outputWidth);
    outputHeight_ = std::max(1, outputHeight);
    int w, h;
    int scale = std::min(outputWidth_ / designWidth_, outputHeight_ / designHeight_);
    if (integerScaling_ && scale >= 1) {
        w = designWidth_ * scale;
        h = designHeight_ * scale;
    } else {
        // Integer multiples need at least 1x; a smaller output falls back to the plain fit.
        const double aspect = double(designWidth_) / double(designHeight_);
        if (double(outputWidth_) / double(outputHeight_) > aspect) {
            h = outputHeight_;
            w = std::max(1, int(std::lround(h * aspect)));
        } else {
            w = outputWidth_;
            h = std::max(1, int(std::lround(w / aspect)));
        }
    }
    viewport_ = {(outputWidth_ - w) / 2, (outputHeight_ - h) / 2, w, h};
}

Vec2 ScreenFit::ScreenToViewport(Vec2 screen) const {
    float topDown = float(outputHeight_) - screen.y;
    return {(screen.x - float(viewport_.x)) / float(viewport_.w),
            1.0f - (topDown - float(viewport_.y)) / float(viewport_.h)};
}

Vec2 ScreenFit::ViewportToScreen(Vec2 v) const {
    float x = float(viewport_.x) + v.x * float(viewport_.w);
    float topDown = float(viewport_.y) + (1.0f - v.y) * float(viewport_.h);
    return {x, float(outputHeight_) - topDown};
}

}  // namespace engine
