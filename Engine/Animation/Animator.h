#pragma once
// Plays the states of an animator controller on its object: each frame (the
// animation phase, after routines and before late ticks) the playing state's
// clip advances by the frame time times the speeds, its frame's sprite goes
// to the SpriteRenderer of the object (else to an IAnimatedSprite, such as a
// UI Image), its tracks move the object's local position and scale and tint
// its colour target (an IAnimatedColor on the object, else the
// SpriteRenderer), and the events whose time was crossed call their named
// operation on the object's components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimatorControllerRef.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace engine {

class SpriteRenderer;

class Animator : public Component {
public:
    // Swaps the controller; the new one's default state starts. Giving the controller already
    // held changes nothing. The path form logs and returns false (keeping the old one) when
    // the file cannot be loaded.
    bool SetController(const std::string& path);
    void SetController(std::shared_ptr<const AnimatorControllerAsset> controller);
    const std::shared_ptr<const AnimatorControllerAsset>& controller() const { return controllerRef_.controller(); }
    bool HasState(std::string_view state) const;

    // Plays `state` from its start, unless it is the state already playing (then nothing
    // changes, even when a non-looping clip has ended). An unknown state logs one error
    // naming the object and the state, and nothing changes. False when nothing was played.
    bool Play(std::string_view state);
    // Always (re)starts `state`, at a fraction of its clip (0 the start, 1 the end).
    bool Play(std::string_view state, float normalizedTime);

    // Multiplies every state's own speed; 0 pauses, and setting it back resumes where it was.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // "" while no state plays (no controller).
    const std::string& currentStateName() const { return stateName_; }
    const std::shared_ptr<const AnimationClip>& currentClip() const { return clip_; }
    // Seconds into the current pass of the clip.
    double stateTime() const { return time_; }
    // Passes played, with the current one's fraction: 2.25 is a quarter into the third pass
    // of a looping clip; a non-looping clip ends at 1.
    float normalizedTime() const;
    // A state plays and has not reached the end of a non-looping clip (a paused one still plays).
    bool isPlaying() const { return clip_ != nullptr && !finished_; }

    void Awake() override;
    void Fields(FieldVisitor& f) override;

private:
    friend class AnimationSystem;

    // One frame of play: time, pose, then the crossed events.
    void Advance(float deltaTime);
    // Loads a controller named by path only and starts the default state of a newly given one.
    void RefreshController();
    void StartState(const AnimatorState& state, float normalizedTime);
    void ApplyPose();
    void CollectEvents(double from, double to, bool includeFrom, std::vector<std::size_t>& out) const;
    void ReportUnheard(const std::string& function);
    std::string who() const;

    AnimatorControllerRef controllerRef_;
    float speed_ = 1;

    std::shared_ptr<const AnimatorControllerAsset> playing_;  // the controller the state belongs to
    std::string triedPath_;                                   // a path that failed to load is reported once
    std::string stateName_;
    std::shared_ptr<const AnimationClip> clip_;
    float stateSpeed_ = 1;
    double time_ = 0;
    int passes_ = 0;
    bool includeStart_ = true;  // the next advance fires events at its start time too
    bool finished_ = false;
    std::uint64_t generation_ = 0;  // bumped by every (re)start, so events stop at a state change
    Handle<SpriteRenderer> renderer_;
    std::vector<std::string> unheard_;  // event operations nothing on the object took
};

}  // namespace engine
