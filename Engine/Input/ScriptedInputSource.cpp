/*
 * Plays events back by moving a cursor through a sorted list: each poll applies the events now due
 * to a lasting state and hands out a copy of it. Frame numbers must not go backwards between
 * polls, because only SetEvents rewinds the cursor.
 */
#include "Engine/Input/ScriptedInputSource.h"

#include <algorithm>

namespace engine {

ScriptedInputSource::ScriptedInputSource(std::vector<InputEvent> events) { SetEvents(std::move(events)); }

bool ScriptedInputSource::Load(const std::string& path) {
    std::vector<InputEvent> events;
    if (!InputScript::Load(path, events)) return false;
    SetEvents(std::move(events));
    return true;
}

void ScriptedInputSource::SetEvents(std::vector<InputEvent> events) {
    // The sort must be stable: with a release and a press of one button on the same frame, the
    // later line decides.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    events_ = std::move(events);
    next_ = 0;
    held_.Clear();
}

void ScriptedInputSource::Poll(std::uint64_t frame, InputFrame& out) {
    std::vector<const std::string*> taps;
    // Events of frames already gone (a source added late) still set the state;
    // only their taps are lost, as a tap is a single frame.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const InputEvent& e = events_[next_];
        switch (e.kind) {
            case InputEvent::Kind::Axis: held_.SetAxis(e.name, e.value); break;
            case InputEvent::Kind::Press: held_.SetButton(e.name, true); break;
            case InputEvent::Kind::Release: held_.SetButton(e.name, false); break;
            case InputEvent::Kind::Tap:
                if (e.frame == frame) taps.push_back(&e.name);
                break;
        }
    }
    out = held_;
    // Taps go into the output alone, after the copy that would overwrite them, so a tap at frame
    // 30 is gone at 31.
    for (const std::string* name : taps) out.SetButton(*name, true);
}

}  // namespace engine
