#pragma once
// Keyboard and gamepads through SDL: arrows and WASD drive "Horizontal" and
// "Vertical", Space/Z Jump, X/J Attack, C/K PowerUp, Enter Submit, Escape
// Cancel; any game controller (plugged in at any time) does the same with its
// left stick or pad (dead zone 0.2) and A, X, Y, Start, B; A is Submit as
// well as Jump, so a pad picks on screens with the button it expects.
// Only the windowed runner adds it: it initialises SDL's controller support on
// its first poll, so a headless run never touches SDL.
#include <memory>

#include "Engine/Input/InputSource.h"

namespace engine {

class SdlInputSource final : public InputSource {
public:
    static constexpr float kDeadZone = 0.2f;

    SdlInputSource();
    ~SdlInputSource() override;
    void Poll(std::uint64_t frame, InputFrame& out) override;

    // Stick value in [-1, 1] from SDL's raw axis, with the dead zone cut out
    // and the rest rescaled so the output still reaches 1.
    static float ApplyDeadZone(float raw);

private:
    struct Devices;
    std::unique_ptr<Devices> devices_;
};

}  // namespace engine
