#pragma once
// Keyboard and gamepads through SDL, steered by the Input system's bindings
// (InputBindings: by default arrows and WASD move, Space/Z Jump, X/J Attack,
// C/K PowerUp, Enter Submit, Escape Cancel and Pause, P Pause); any game
// controller (plugged in at any time) does the same with its left stick (dead
// zone 0.2), its D-pad and A, X, Y, Start, B; A is Submit as well as Jump, so
// a pad picks on screens with the button it expects. F5 is the developer's
// "DebugExit", outside the bindings.
// Only the windowed runner adds it: it initialises SDL's controller support on
// its first poll, so a headless run never touches SDL.
#include <memory>

#include "Engine/Input/DeviceInputSource.h"

namespace engine {

class SdlInputSource final : public DeviceInputSource {
public:
    static constexpr float kDeadZone = 0.2f;

    // With the Input system that owns it: its bindings and captures apply.
    explicit SdlInputSource(Input* input = nullptr);
    ~SdlInputSource() override;

    // Stick value in [-1, 1] from SDL's raw axis, with the dead zone cut out
    // and the rest rescaled so the output still reaches 1.
    static float ApplyDeadZone(float raw);

protected:
    void ReadDevices(DeviceState& state) override;
    void AddFixedControls(const DeviceState& state, InputFrame& out) override;

private:
    struct Devices;
    std::unique_ptr<Devices> devices_;
};

}  // namespace engine
