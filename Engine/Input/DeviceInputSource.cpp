/*
 * Turns raw device state into one frame of controls, or into a binding offered to the Input while
 * it captures. Poll finds new presses by comparing the devices with the state kept from its
 * previous call, then either serves the capture or maps the bindings.
 */
#include "Engine/Input/DeviceInputSource.h"

#include <algorithm>

#include "Engine/Input/Input.h"

namespace engine {

namespace {
// The first press in `now` that `before` did not hold.
std::optional<InputBinding> NewPress(const DeviceState& now, const DeviceState& before, InputDevice device) {
    const std::vector<int>& held = device == InputDevice::Key ? now.keys : now.padButtons;
    for (int code : held)
        if (!before.Holds({device, code})) return InputBinding{device, code};
    return std::nullopt;
}
}  // namespace

void DeviceInputSource::Poll(std::uint64_t, InputFrame& out) {
    DeviceState state;
    ReadDevices(state);
    const DeviceState before = std::move(last_);
    // Saved before any silencing, so a muted key still counts as held at the next poll and is not
    // taken for a new press.
    last_ = state;

    std::erase_if(silenced_, [&](InputBinding b) { return !state.Holds(b); });
    if (input_ && input_->capturing()) {
        const InputDevice device = *input_->captureDevice();
        const auto key = NewPress(state, before, InputDevice::Key);
        const auto pad = NewPress(state, before, InputDevice::PadButton);
        // Tested before the device choice, so this key also ends a pad capture.
        if (key && key->code == InputBindings::CaptureCancelKey()) {
            input_->OfferCapture(std::nullopt);
            silenced_.push_back(*key);
        } else if (const auto& pressed = device == InputDevice::Key ? key : pad) {
            input_->OfferCapture(pressed);
            silenced_.push_back(*pressed);
        }
        // Nothing acts while a capture is open (or on the frame it closes).
        InputBindings().Map({}, out);
        // Returning here skips AddFixedControls too, so controls outside the bindings stay quiet
        // as well.
        return;
    }
    for (InputBinding b : silenced_) {
        auto& held = b.device == InputDevice::Key ? state.keys : state.padButtons;
        std::erase(held, b.code);
    }
    static const InputBindings defaults = InputBindings::Defaults();
    (input_ ? input_->bindings() : defaults).Map(state, out);
    AddFixedControls(state, out);
}

}  // namespace engine
