/*
 * Turns whole input frames into a script of changes: each frame is compared with the one recorded
 * before it, and the differences become lines. Until Open succeeds, Record does nothing.
 */
#include "Engine/Input/InputRecorder.h"

#include "Engine/Core/Log.h"
#include "Engine/Input/InputScript.h"

namespace engine {

bool InputRecorder::Open(const std::string& path) {
    Close();
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        Log::Error(path + ": cannot write the input recording");
        return false;
    }
    path_ = path;
    // Starting from nothing held makes the first recorded frame write out whatever is already
    // down.
    last_.Clear();
    out_ << "# input recording: FRAME axis NAME VALUE | FRAME press NAME | FRAME release NAME\n";
    return true;
}

void InputRecorder::Record(std::uint64_t frame, const InputFrame& input) {
    if (!out_.is_open()) return;
    auto write = [&](InputEvent::Kind kind, const std::string& name, float value) {
        out_ << InputScript::Format(InputEvent{frame, kind, name, value}) << '\n';
    };
    // An axis that vanished from every source reads as 0 from now on.
    for (const auto& [name, value] : last_.axes)
        if (value != 0 && input.axes.find(name) == input.axes.end()) write(InputEvent::Kind::Axis, name, 0);
    // A missing axis reads as 0, so a new axis resting at 0 writes no line.
    for (const auto& [name, value] : input.axes)
        if (value != last_.Axis(name)) write(InputEvent::Kind::Axis, name, value);
    for (const auto& name : last_.buttons)
        if (!input.Button(name)) write(InputEvent::Kind::Release, name, 0);
    for (const auto& name : input.buttons)
        if (!last_.Button(name)) write(InputEvent::Kind::Press, name, 0);
    last_ = input;
}

void InputRecorder::Close() {
    if (!out_.is_open()) return;
    // Flushing first brings a failed write of buffered data into the stream's state before it is
    // tested.
    out_.flush();
    if (!out_) Log::Error(path_ + ": writing the input recording failed");
    out_.close();
}

}  // namespace engine
