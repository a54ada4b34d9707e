/*
 * Merges the sources into one frame of controls, keeps the frame before it for press and release
 * tests, and holds the state of a rebinding capture. A capture runs from BeginCapture through
 * OfferCapture or CancelCapture to TakeCapture.
 */
#include "Engine/Input/Input.h"

#include <algorithm>

namespace engine {

std::string AxisPairX(std::string_view name) { return std::string(name) + ".x"; }
std::string AxisPairY(std::string_view name) { return std::string(name) + ".y"; }

Input::Input(World&) {}

Input::~Input() { StopRecording(); }

void Input::PollInput(World& world) {
    const std::uint64_t frame = world.time().frameCount;
    // previous_ now holds the last merged frame, which GetButtonDown and GetButtonUp compare
    // against. Polling twice in one frame would make a fresh press look already held.
    std::swap(previous_, current_);
    current_.Clear();
    for (auto& source : sources_) {
        scratch_.Clear();
        source->Poll(frame, scratch_);
        current_.MergeFrom(scratch_);
    }
    recorder_.Record(frame, current_);
}

Vec2 Input::GetAxisPair(std::string_view name) const {
    return {current_.Axis(AxisPairX(name)), current_.Axis(AxisPairY(name))};
}

InputSource& Input::AddSource(std::unique_ptr<InputSource> source) {
    sources_.push_back(std::move(source));
    return *sources_.back();
}

bool Input::RemoveSource(const InputSource& source) {
    auto it = std::find_if(sources_.begin(), sources_.end(), [&](const auto& s) { return s.get() == &source; });
    if (it == sources_.end()) return false;
    sources_.erase(it);
    return true;
}

void Input::BeginCapture(InputDevice device) {
    capturing_ = device;
    captured_.reset();
    cancelled_ = false;
}

void Input::CancelCapture() {
    if (capturing_) cancelled_ = true;
    capturing_.reset();
}

void Input::OfferCapture(std::optional<InputBinding> pressed) {
    if (!capturing_) return;
    // A press on the other device is ignored and leaves the capture open.
    if (pressed && pressed->device != *capturing_) return;
    if (pressed) captured_ = pressed;
    else cancelled_ = true;
    capturing_.reset();
}

// Also clears the cancelled flag, so captureCancelled must be read first to tell a cancelled
// capture from one still waiting, as both return nothing here.
std::optional<InputBinding> Input::TakeCapture() {
    auto out = captured_;
    captured_.reset();
    cancelled_ = false;
    return out;
}

bool Input::StartRecording(const std::string& path) { return recorder_.Open(path); }

void Input::StopRecording() { recorder_.Close(); }

}  // namespace engine
