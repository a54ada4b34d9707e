/*
 * Places the authored picture in an output as a pixel rectangle and converts points between the
 * two. Both setters and every resize go through Refit, which gathers the rectangles to keep clear,
 * tries to fit beside them and otherwise centres the picture in the whole output. Adding or
 * removing a keep-clear callback does not refit: the viewport follows at the next Refit.
 */
#include "Engine/Render/ScreenFit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

void ScreenFit::SetDesignResolution(int width, int height) {
    // Kept at 1 or more because the fits divide by both sizes.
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
    keptClear_.clear();
    const std::vector<KeepClearEntry> asks = keepClear_;  // an ask may add or remove asks
    // The callbacks see the new output size, but viewport() still holds the previous fit.
    for (const KeepClearEntry& e : asks) e.fn(*this, keptClear_);
    if (!keptClear_.empty()) {
        const RectInt beside = FitBeside(outputWidth_, outputHeight_, keptClear_);
        if (beside.w > 0) {
            viewport_ = beside;
            return;
        }
    }
    viewport_ = FitInto({0, 0, outputWidth_, outputHeight_});
}

RectInt ScreenFit::FitInto(const RectInt& area) const {
    const int aw = std::max(1, area.w), ah = std::max(1, area.h);
    int w, h;
    // Integer division gives the largest whole multiple that fits both ways: 640x360 in 1366x768
    // gives 2, a 1280x720 picture with margins of 43 and 24.
    int scale = std::min(aw / designWidth_, ah / designHeight_);
    if (integerScaling_ && scale >= 1) {
        w = designWidth_ * scale;
        h = designHeight_ * scale;
    } else {
        // Integer multiples need at least 1x; a smaller output falls back to the plain fit.
        const double aspect = double(designWidth_) / double(designHeight_);
        // An area wider than the design fills its height: 16:9 in 1000x500 becomes 889x500.
        if (double(aw) / double(ah) > aspect) {
            h = ah;
            w = std::max(1, std::min(aw, int(std::lround(h * aspect))));
        } else {
            w = aw;
            h = std::max(1, std::min(ah, int(std::lround(w / aspect))));
        }
    }
    return {area.x + (aw - w) / 2, area.y + (ah - h) / 2, w, h};
}

RectInt ScreenFit::FitBeside(int outputWidth, int outputHeight, const std::vector<RectInt>& clear) const {
    // Every largest free box has each edge on the output's edge or on an edge of a kept
    // rectangle: trying those edges finds the largest picture.
    std::vector<int> lefts{0}, rights{outputWidth}, tops{0}, bottoms{outputHeight};
    for (const RectInt& r : clear) {
        if (r.w <= 0 || r.h <= 0) continue;
        // A kept rectangle's right edge can be a free box's left edge, and so on round; clamping
        // keeps candidates inside the output when a rectangle sticks out of it.
        lefts.push_back(std::clamp(r.x + r.w, 0, outputWidth));
        rights.push_back(std::clamp(r.x, 0, outputWidth));
        tops.push_back(std::clamp(r.y + r.h, 0, outputHeight));
        bottoms.push_back(std::clamp(r.y, 0, outputHeight));
    }
    auto blocked = [&clear](int l, int t, int r, int b) {
        // Strict comparisons let a box touch a kept rectangle without counting as overlap.
        for (const RectInt& k : clear)
            if (k.w > 0 && k.h > 0 && k.x < r && k.x + k.w > l && k.y < b && k.y + k.h > t) return true;
        return false;
    };
    const int g = std::gcd(designWidth_, designHeight_);
    // The smallest whole-pixel size of the exact aspect: 1280x720 has a divisor of 80, so steps
    // are 16x9 and a fit 1000 wide shrinks to 992x558.
    const int stepW = designWidth_ / g, stepH = designHeight_ / g;
    RectInt best{0, 0, 0, 0};
    long long bestDistance = 0;
    for (int l : lefts)
        for (int r : rights)
            for (int t : tops)
                for (int b : bottoms) {
                    if (r - l < 1 || b - t < 1 || blocked(l, t, r, b)) continue;
                    RectInt p = FitInto({l, t, r - l, b - t});
                    if (!integerScaling_ || p.w < designWidth_) {
                        // Whole steps of the authored shape: the world in view keeps exactly its width
                        // and height, beside the controls or not.
                        const int steps = std::min(p.w / stepW, p.h / stepH);
                        if (steps < 1) continue;
                        p.w = steps * stepW;
                        p.h = steps * stepH;
                    }
                    // With the aspect fixed, width alone ranks the sizes.
                    if (p.w < best.w) continue;
                    // As near the output's middle as the box lets it be.
                    p.x = std::clamp((outputWidth - p.w) / 2, l, r - p.w);
                    p.y = std::clamp((outputHeight - p.h) / 2, t, b - p.h);
                    // Twice the distance between the centres, so odd sizes need no half pixels.
                    const long long dx = 2LL * p.x + p.w - outputWidth, dy = 2LL * p.y + p.h - outputHeight;
                    const long long distance = dx * dx + dy * dy;
                    if (p.w > best.w || distance < bestDistance) {
                        best = p;
                        bestDistance = distance;
                    }
                }
    return best;
}

int ScreenFit::AddKeepClear(KeepClear keepClear) {
    keepClear_.push_back({nextKeepClear_, std::move(keepClear)});
    // Ids only count up, so a removed one is not handed out again.
    return nextKeepClear_++;
}

void ScreenFit::RemoveKeepClear(int id) {
    std::erase_if(keepClear_, [id](const KeepClearEntry& e) { return e.id == id; });
}

Vec2 ScreenFit::ScreenToViewport(Vec2 screen) const {
    // Screen y runs up but viewport_ is measured from the top, hence the flip. Points over the
    // bars are not clamped and come out below 0 or above 1.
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
