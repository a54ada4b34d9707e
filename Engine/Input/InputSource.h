#pragma once
// A producer of input the Input system polls once per frame, in the order the
// sources were added: keyboard and gamepad, a scripted file, the touch layer.
#include <cstdint>

#include "Engine/Input/InputFrame.h"

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills `out` (empty on entry) with this source's state for `frame`
    // (the world's frame count: the first frame is 1).
    virtual void Poll(std::uint64_t frame, InputFrame& out) = 0;
};

}  // namespace engine
