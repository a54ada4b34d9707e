#pragma once
// A keyboard-and-pad source: it reads the raw state of its devices and turns it
// into the game's controls through the Input system's bindings. While the Input
// captures a press for rebinding, the first new key or pad button goes to it
// instead and nothing acts; the captured one stays silent until it is let go,
// so the key just bound does not also act on the screen that bound it.
#include <vector>

#include "Engine/Input/InputBindings.h"
#include "Engine/Input/InputSource.h"

namespace engine {

class Input;

class DeviceInputSource : public InputSource {
public:
    // Without an Input the default bindings apply and nothing is captured.
    explicit DeviceInputSource(Input* input = nullptr) : input_(input) {}
    void Poll(std::uint64_t frame, InputFrame& out) final;

protected:
    virtual void ReadDevices(DeviceState& state) = 0;
    // Controls outside the bindings (a developer's key), set after them.
    virtual void AddFixedControls(const DeviceState&, InputFrame&) {}

private:
    Input* input_;  // the Input system that owns this source
    DeviceState last_;
    std::vector<InputBinding> silenced_;
};

}  // namespace engine
