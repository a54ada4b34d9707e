/*
 * Holds the table that ties each action to key and pad codes, and applies it to device state.
 * Defaults fills the table, Bind changes one slot after checking the code, and Map reads it each
 * time to write axes and buttons. Lookups go by action name through Find, and an unknown name
 * gives an empty result instead of an error. The naming functions at the end turn codes into text
 * for display.
 */
#include "Engine/Input/InputBindings.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

bool DeviceState::Holds(InputBinding b) const {
    const std::vector<int>& held = b.device == InputDevice::Key ? keys : padButtons;
    // A negative code is never held, whatever the lists contain. Zero has to pass, because it is
    // pad button A in SDL.
    return b.code >= 0 && std::find(held.begin(), held.end(), b.code) != held.end();
}

const std::vector<std::string>& InputBindings::ActionNames() {
    static const std::vector<std::string> names = {"Left",   "Right",   "Up",     "Down",   "Jump",
                                                   "Attack", "PowerUp", "Submit", "Cancel", "Pause"};
    return names;
}

bool InputBindings::IsAction(std::string_view name) {
    const auto& names = ActionNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

InputBindings InputBindings::Defaults() {
    // The default second argument means the slot was left out, and is stored as kNone. So Cancel
    // gets Escape in its first key slot and kNone in its second.
    auto key = [](SDL_Scancode a, SDL_Scancode b = SDL_SCANCODE_UNKNOWN) {
        return std::array<int, kSlots>{a, b == SDL_SCANCODE_UNKNOWN ? kNone : static_cast<int>(b)};
    };
    auto pad = [](SDL_GameControllerButton a, SDL_GameControllerButton b = SDL_CONTROLLER_BUTTON_INVALID) {
        return std::array<int, kSlots>{a, b == SDL_CONTROLLER_BUTTON_INVALID ? kNone : static_cast<int>(b)};
    };
    InputBindings b;
    // One code may serve several actions: Escape is both Cancel and Pause, and pad A both Jump and
    // Submit. The row order matters to operator==, which compares the tables index by index.
    b.actions_ = {
        {"Left", key(SDL_SCANCODE_LEFT, SDL_SCANCODE_A), pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
        {"Right", key(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D), pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)},
        {"Up", key(SDL_SCANCODE_UP, SDL_SCANCODE_W), pad(SDL_CONTROLLER_BUTTON_DPAD_UP)},
        {"Down", key(SDL_SCANCODE_DOWN, SDL_SCANCODE_S), pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)},
        {"Jump", key(SDL_SCANCODE_SPACE, SDL_SCANCODE_Z), pad(SDL_CONTROLLER_BUTTON_A)},
        {"Attack", key(SDL_SCANCODE_X, SDL_SCANCODE_J), pad(SDL_CONTROLLER_BUTTON_X)},
        {"PowerUp", key(SDL_SCANCODE_C, SDL_SCANCODE_K), pad(SDL_CONTROLLER_BUTTON_Y)},
        // A picks on screens as well as jumping, and Start picks too.
        {"Submit", key(SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER),
         pad(SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START)},
        {"Cancel", key(SDL_SCANCODE_ESCAPE), pad(SDL_CONTROLLER_BUTTON_B)},
        {"Pause", key(SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P), pad(SDL_CONTROLLER_BUTTON_START)},
    };
    return b;
}

const InputBindings::Action* InputBindings::Find(std::string_view action) const {
    for (const Action& a : actions_)
        if (a.name == action) return &a;
    return nullptr;
}

// Casting const away is sound here because this method is not const, so the table it points into
// may be modified.
InputBindings::Action* InputBindings::FindMutable(std::string_view action) { return const_cast<Action*>(Find(action)); }

int InputBindings::Code(std::string_view action, InputDevice device, int slot) const {
    const Action* a = Find(action);
    // An unknown action or a slot out of range reads the same as an empty slot.
    if (!a || slot < 0 || slot >= kSlots) return kNone;
    return device == InputDevice::Key ? a->keys[slot] : a->pad[slot];
}

// Changes nothing when it returns false. Passing kNone empties the slot, and a code already used
// by another action is accepted and stays bound there too.
bool InputBindings::Bind(std::string_view action, InputDevice device, int slot, int code) {
    Action* a = FindMutable(action);
    if (!a || slot < 0 || slot >= kSlots) return false;
    if (code != kNone && !(device == InputDevice::Key ? IsKnownKey(code) : IsKnownPadButton(code))) return false;
    (device == InputDevice::Key ? a->keys : a->pad)[slot] = code;
    return true;
}

bool InputBindings::operator==(const InputBindings& other) const {
    if (actions_.size() != other.actions_.size()) return false;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const Action &a = actions_[i], &b = other.actions_[i];
        if (a.name != b.name || a.keys != b.keys || a.pad != b.pad) return false;
    }
    return true;
}

// Opposite directions cancel out, and the stick replaces the digital value on an axis only when it
// is strictly larger in size. With Right held and stickX at 0.4 the result is 1; with Left and
// Right both held it is 1 - 1 = 0, so the stick's 0.4 wins.
void InputBindings::Map(const DeviceState& state, InputFrame& out) const {
    auto held = [&](std::string_view name) {
        const Action* a = Find(name);
        if (!a) return false;
        for (int slot = 0; slot < kSlots; ++slot)
            if (state.Holds({InputDevice::Key, a->keys[slot]}) || state.Holds({InputDevice::PadButton, a->pad[slot]}))
                return true;
        return false;
    };
    float horizontal = (held("Right") ? 1.0f : 0.0f) - (held("Left") ? 1.0f : 0.0f);
    float vertical = (held("Up") ? 1.0f : 0.0f) - (held("Down") ? 1.0f : 0.0f);
    if (std::fabs(state.stickX) > std::fabs(horizontal)) horizontal = state.stickX;
    if (std::fabs(state.stickY) > std::fabs(vertical)) vertical = state.stickY;
    out.SetAxis("Horizontal", horizontal);
    out.SetAxis("Vertical", vertical);
    // The four directions feed just the axes above and are not written as buttons.
    for (const Action& a : actions_)
        if (a.name != "Left" && a.name != "Right" && a.name != "Up" && a.name != "Down")
            out.SetButton(a.name, held(a.name));
}

bool InputBindings::IsKnownKey(int scancode) {
    // The range is checked first so that only valid values are cast and passed to SDL, which
    // returns an empty name for a scancode it has no name for.
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return false;
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    return name && *name;
}

bool InputBindings::IsKnownPadButton(int button) {
    return button > SDL_CONTROLLER_BUTTON_INVALID && button < SDL_CONTROLLER_BUTTON_MAX;
}

// DeviceInputSource checks for this key before it offers a press, so a capture there cannot yield
// it, though Bind itself accepts it.
int InputBindings::CaptureCancelKey() { return SDL_SCANCODE_ESCAPE; }

std::string InputBindings::KeyName(int scancode) {
    if (scancode == kNone) return "-";
    // A code that SDL cannot name still gets readable text: 999 is past the scancode range and
    // becomes "Key 999".
    if (!IsKnownKey(scancode)) return "Key " + std::to_string(scancode);
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

std::string InputBindings::PadButtonName(int button) {
    if (button == kNone) return "-";
    // Indexed by SDL's button number, so the order must follow SDL's enum: 0 is "A" and 11 is
    // "D-pad Up".
    static const char* const names[] = {"A",          "B",          "X",           "Y",    "Back",     "Guide",
                                        "Start",      "LS",         "RS",          "LB",   "RB",       "D-pad Up",
                                        "D-pad Down", "D-pad Left", "D-pad Right", "Misc", "Paddle 1", "Paddle 2",
                                        "Paddle 3",   "Paddle 4",   "Touchpad"};
    // Both limits are needed, as the table and the SDL in use may differ in length. A number
    // outside either one falls through to the "Pad" text.
    if (button >= 0 && button < static_cast<int>(std::size(names)) && IsKnownPadButton(button)) return names[button];
    return "Pad " + std::to_string(button);
}

std::string InputBindings::Name(InputBinding binding) {
    return binding.device == InputDevice::Key ? KeyName(binding.code) : PadButtonName(binding.code);
}

}  // namespace engine
