#pragma once
// An animation clip: sprite frames shown one after another (each for its own
// duration), a loop flag, optional tracks over clip time (local position,
// local scale, colour, alpha; linear between keys) and events that call a
// named operation on the animated object at an authored time.
// Clips are built once (by the clips reader or in code) and then shared
// read-only between every animator that plays them.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Render/Sprite.h"

namespace engine {

struct AnimationFrame {
    std::shared_ptr<const Sprite> sprite;
    std::string spriteName;  // as authored, for messages and tools
    double start = 0;        // clip time the frame starts at
    double duration = 0;
};

struct AnimationEvent {
    double time = 0;
    std::string function;     // a named operation (MethodRegistry) of the object's components
    MethodArgument argument;  // nothing, a string, a float or an int
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = "", bool loop = false) : name_(std::move(name)), loop_(loop) {}

    // The clip's name within its file ("Idle"); states played "by clip" use it.
    const std::string& name() const { return name_; }
    // "Art/hero.anim.json#Idle", for messages; empty for clips made in code.
    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Seconds of one pass: the authored length when given, else the frames' total, else
    // the last key of any track.
    double length() const;
    void SetLength(double seconds) { explicitLength_ = seconds; }

    void AddFrame(std::shared_ptr<const Sprite> sprite, double duration, std::string spriteName = "");
    const std::vector<AnimationFrame>& frames() const { return frames_; }
    double framesLength() const { return frames_.empty() ? 0.0 : frames_.back().start + frames_.back().duration; }
    // The frame shown at `time` (step, no blending): -1 when the clip has no frames.
    int FrameAt(double time) const;

    // Events stay in time order; events at one time keep the order they were added in.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }
    // Indexes [first, last) of the events at times in (from, to], or [from, to] with `includeFrom`.
    std::pair<std::size_t, std::size_t> EventsBetween(double from, double to, bool includeFrom) const;

    // Tracks; an empty curve is no track. Position and scale are (x, y), colour is (r, g, b, a).
    AnimationCurve& position() { return position_; }
    AnimationCurve& scale() { return scale_; }
    AnimationCurve& color() { return color_; }
    AnimationCurve& alpha() { return alpha_; }
    const AnimationCurve& position() const { return position_; }
    const AnimationCurve& scale() const { return scale_; }
    const AnimationCurve& color() const { return color_; }
    const AnimationCurve& alpha() const { return alpha_; }
    bool hasColorTrack() const { return !color_.empty() || !alpha_.empty(); }

private:
    std::string name_;
    std::string path_;
    bool loop_ = false;
    double explicitLength_ = 0;
    std::vector<AnimationFrame> frames_;
    std::vector<AnimationEvent> events_;
    AnimationCurve position_{2}, scale_{2}, color_{4}, alpha_{1};
};

}  // namespace engine
