#pragma once
// Plays a script of input events back, frame by frame (see InputScript.h).
#include <cstddef>
#include <string>
#include <vector>

#include "Engine/Input/InputScript.h"
#include "Engine/Input/InputSource.h"

namespace engine {

class ScriptedInputSource final : public InputSource {
public:
    ScriptedInputSource() = default;
    explicit ScriptedInputSource(std::vector<InputEvent> events);

    // Replaces the script; false (script unchanged) when the file is missing or bad.
    bool Load(const std::string& path);
    void SetEvents(std::vector<InputEvent> events);

    void Poll(std::uint64_t frame, InputFrame& out) override;
    // True once every event has been played.
    bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<InputEvent> events_;  // in frame order; same-frame events keep file order
    std::size_t next_ = 0;
    InputFrame held_;                 // presses and axes carry over between frames
};

}  // namespace engine
