#pragma once
// Writes the merged input of each frame as a script (only what changed), so
// the run can be played back with ScriptedInputSource.
#include <cstdint>
#include <fstream>
#include <string>

#include "Engine/Input/InputFrame.h"

namespace engine {

class InputRecorder {
public:
    // Opens (truncates) the file; false and an error logged when it cannot.
    bool Open(const std::string& path);
    bool isOpen() const { return out_.is_open(); }
    void Record(std::uint64_t frame, const InputFrame& input);
    void Close();

private:
    std::ofstream out_;
    std::string path_;
    InputFrame last_;
};

}  // namespace engine
