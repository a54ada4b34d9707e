#pragma once
// Scripted input: a text file of timed events, one a line,
//
//     # comment
//     12 press Jump        held from frame 12...
//     20 release Jump      ...until frame 20
//     30 tap Attack        down for frame 30 only
//     40 axis Horizontal -1
//
// Frames are the world's frame count (the first frame is 1). Recordings are
// written in the same form, so a recorded run plays back unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputEvent {
    enum class Kind { Axis, Press, Release, Tap };
    std::uint64_t frame = 1;
    Kind kind = Kind::Press;
    std::string name;
    float value = 0;  // axes only

    bool operator==(const InputEvent&) const = default;
};

class InputScript {
public:
    // Parses `text`; every bad line is logged as "FILE:LINE: what is wrong".
    // Returns false (and no events) when any line is bad.
    static bool Parse(std::string_view text, std::string_view fileName, std::vector<InputEvent>& out);
    static bool Load(const std::string& path, std::vector<InputEvent>& out);

    // One event as a script line (no newline); floats are written so they read back exactly.
    static std::string Format(const InputEvent& e);
};

}  // namespace engine
