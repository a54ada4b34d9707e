/*
 * Runs one animator's playback: it picks a state of the controller, moves the clip time forward,
 * writes the pose and then sends the events passed on the way. Play and Advance call
 * RefreshController first, so a controller changed through its field is noticed there. StartState
 * resets the playback fields and bumps generation_, which the event loop in Advance compares so
 * that it stops once another state has started.
 */
#include "Engine/Animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Engine/Animation/AnimatedColor.h"
#include "Engine/Animation/AnimatedSprite.h"
#include "Engine/Animation/AnimationAssets.h"
#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT(engine::Animator, "Animator")

namespace engine {

namespace {
// A tiny looping clip at a huge speed would otherwise fire its events without end in one frame.
constexpr int kMaxPassesPerFrame = 8;
}  // namespace

std::string Animator::who() const { return "Animator on '" + gameObject().path() + "'"; }

void Animator::Awake() {
    world().GetSystem<AnimationSystem>();
    RefreshController();
}

void Animator::Fields(FieldVisitor& f) {
    f("controller", controllerRef_);
    f("speed", speed_);
}

bool Animator::SetController(const std::string& path) {
    std::string error;
    auto controller = AnimationAssets::LoadController(path, error);
    if (!controller) {
        Log::Error(who() + ": " + error);
        return false;
    }
    controllerRef_.Set(std::move(controller), path);
    RefreshController();
    return true;
}

void Animator::SetController(std::shared_ptr<const AnimatorControllerAsset> controller) {
    controllerRef_.Set(std::move(controller));
    RefreshController();
}

void Animator::RefreshController() {
    // A document read without a store leaves only the path: load it on first use.
    if (!controllerRef_.controller() && !controllerRef_.path().empty() && controllerRef_.path() != triedPath_) {
        // Noted before the load, so a path that fails is not read and logged again every frame;
        // only a different path is tried.
        triedPath_ = controllerRef_.path();
        std::string error;
        if (!controllerRef_.Load(error)) Log::Error(who() + ": " + error);
    }
    // Makes the call cheap enough for every frame: the rest runs only when the controller has
    // changed, including a change to none.
    if (controllerRef_.controller() == playing_) return;
    playing_ = controllerRef_.controller();
    stateName_.clear();
    clip_.reset();
    finished_ = false;
    // Bumped here as well as in StartState, so pending events also stop when the new controller is
    // null or its default state is not found.
    ++generation_;
    if (!playing_) return;
    if (const AnimatorState* state = playing_->FindState(playing_->defaultState())) StartState(*state, 0);
}

bool Animator::HasState(std::string_view state) const {
    return controller() && controller()->FindState(state) != nullptr;
}

bool Animator::Play(std::string_view state) {
    RefreshController();
    // RefreshController may just have started this very state as the default; it then counts as
    // playing and is not started twice.
    if (!stateName_.empty() && stateName_ == state) return true;
    return Play(state, 0);
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    RefreshController();
    if (!playing_) {
        Log::Error(who() + ": cannot play '" + std::string(state) + "': no controller");
        return false;
    }
    const AnimatorState* found = playing_->FindState(state);
    if (!found) {
        const std::string in = playing_->name().empty() ? "its controller" : "'" + playing_->name() + "'";
        Log::Error(who() + ": no state '" + std::string(state) + "' in " + in);
        return false;
    }
    StartState(*found, normalizedTime);
    return true;
}

float Animator::normalizedTime() const {
    if (!clip_) return 0;
    return static_cast<float>(passes_ + time_ / clip_->length());
}

void Animator::StartState(const AnimatorState& state, float normalizedTime) {
    ++generation_;
    stateName_ = state.name;
    clip_ = state.clip;
    stateSpeed_ = state.speed;
    passes_ = 0;
    time_ = 0;
    includeStart_ = true;
    finished_ = false;
    if (!clip_) return;
    // NaN, infinity and negative values all start the clip at 0.
    double n = std::max(0.0, static_cast<double>(std::isfinite(normalizedTime) ? normalizedTime : 0.0f));
    if (clip_->loop()) {
        // On a looping clip of 4 seconds, 2.25 gives passes_ = 2 and time_ = 1.
        passes_ = static_cast<int>(std::floor(n));
        time_ = (n - passes_) * clip_->length();
    } else {
        // A non-looping clip stops at its end: 1.5 sets time_ to the full length and finished_ to
        // true, so Advance collects no events from it.
        time_ = std::min(n, 1.0) * clip_->length();
        finished_ = n >= 1;
    }
    // Shows the new state at once instead of waiting for the next Advance.
    ApplyPose();
}

// Only gathers indices; Advance sends the events later, once the time and pose are settled.
void Animator::CollectEvents(double from, double to, bool includeFrom, std::vector<std::size_t>& out) const {
    auto [first, last] = clip_->EventsBetween(from, to, includeFrom);
    for (std::size_t i = first; i < last; ++i) out.push_back(i);
}

void Animator::Advance(float deltaTime) {
    RefreshController();
    if (!clip_) return;
    // Kept alive locally: an event may switch state, controller, or remove this animator.
    const std::shared_ptr<const AnimationClip> clip = clip_;
    const double length = clip->length();
    // Negative speeds count as 0, so a clip does not run backwards. A step of 0 skips the loop and
    // sends nothing, but the pose is still written.
    const double step = static_cast<double>(deltaTime) * std::max(0.0f, speed_) * std::max(0.0f, stateSpeed_);
    std::vector<std::size_t> crossed;
    double remaining = step;
    // One turn per pass of the clip. A looping clip of 1 second at 0.9 with a step of 0.3 first
    // collects from 0.9 to 1, leaving 0.2, then collects from 0 to 0.2 with the start included.
    for (int pass = 0; !finished_ && remaining > 0; ++pass) {
        double target = time_ + remaining;
        if (target < length) {
            CollectEvents(time_, target, includeStart_, crossed);
            time_ = target;
            // The next step begins at this same time, and an event there must not be sent twice.
            includeStart_ = false;
            break;
        }
        // This pass ends in this frame: its last events, then (looping) the next pass's first.
        CollectEvents(time_, length, includeStart_, crossed);
        remaining = target - length;
        includeStart_ = false;
        if (!clip->loop()) {
            time_ = length;
            finished_ = true;
            break;
        }
        ++passes_;
        time_ = 0;
        // If the step landed exactly on the end, remaining is 0 and the loop stops here; the flag
        // carries the events at time 0 over to the next frame.
        includeStart_ = true;
        // After the eighth completed pass the rest is skipped without events. With a length of 0.1
        // and 0.25 left, skipped is 2, passes_ grows by 2 and time_ becomes 0.05.
        if (pass + 1 >= kMaxPassesPerFrame) {
            double skipped = std::floor(remaining / length);
            passes_ += static_cast<int>(skipped);
            time_ = remaining - skipped * length;
            includeStart_ = false;
            break;
        }
    }
    // Comes before the events, so the operations they call see this frame's pose, and a state they
    // start is not overwritten by the old one.
    ApplyPose();

    const std::uint64_t generation = generation_;
    Handle<Animator> self(this);
    for (std::size_t index : crossed) {
        const AnimationEvent& event = clip->events()[index];
        int taken = MethodRegistry::instance().Send(gameObject(), event.function, event.argument);
        // Whatever the operation did, this animator may be gone, off, or playing something else.
        if (!self || markedForRemoval() || !isActiveAndEnabled()) return;
        // Touches members, so it must stay below the check that this animator still exists.
        if (taken == 0) ReportUnheard(event.function);
        if (generation_ != generation) return;
    }
}

// Logs each function name once per animator; the same name missing from another clip later stays
// quiet.
void Animator::ReportUnheard(const std::string& function) {
    if (std::find(unheard_.begin(), unheard_.end(), function) != unheard_.end()) return;
    unheard_.push_back(function);
    Log::Error(who() + ": no component takes the animation event '" + function + "' of clip '" +
               (clip_ && !clip_->path().empty() ? clip_->path() : stateName_) + "'");
}

void Animator::ApplyPose() {
    if (!clip_) return;
    // The renderer is looked up again only when the handle is empty or its target is being
    // removed.
    if (!renderer_ || renderer_->markedForRemoval()) renderer_.Reset(GetComponent<SpriteRenderer>());
    SpriteRenderer* renderer = renderer_.get();

    int frame = clip_->FrameAt(time_);
    if (frame >= 0) {
        const auto& sprite = clip_->frames()[static_cast<std::size_t>(frame)].sprite;
        if (renderer) {
            if (renderer->sprite() != sprite) renderer->SetSprite(sprite);
        } else if (IAnimatedSprite* widget = GetComponent<IAnimatedSprite>()) {
            if (widget->animatedSprite() != sprite) widget->SetAnimatedSprite(sprite);
        }
    }

    // Shared by all the tracks below; Evaluate overwrites only as many floats as the curve has
    // components.
    std::array<float, 4> v{};
    Transform& t = transform();
    if (!clip_->position().empty()) {
        clip_->position().Evaluate(time_, v);
        Vec3 p = t.localPosition();
        // Only real changes: a set position teleports a body and wakes the transform watchers.
        if (p.x != v[0] || p.y != v[1]) t.SetLocalPosition({v[0], v[1], p.z});
    }
    if (!clip_->scale().empty()) {
        clip_->scale().Evaluate(time_, v);
        Vec3 s = t.localScale();
        if (s.x != v[0] || s.y != v[1]) t.SetLocalScale({v[0], v[1], s.z});
    }
    if (clip_->hasColorTrack()) {
        IAnimatedColor* widget = GetComponent<IAnimatedColor>();
        if (!widget && !renderer) return;
        // Starting from the current colour lets a clip with only an alpha track keep red, green
        // and blue. With both tracks, the alpha track replaces the colour's fourth component.
        Color c = widget ? widget->animatedColor() : renderer->color();
        if (!clip_->color().empty()) {
            clip_->color().Evaluate(time_, v);
            c = {v[0], v[1], v[2], v[3]};
        }
        if (!clip_->alpha().empty()) {
            clip_->alpha().Evaluate(time_, v);
            c.a = v[0];
        }
        if (widget)
            widget->SetAnimatedColor(c);
        else
            renderer->SetColor(c);
    }
}

}  // namespace engine
