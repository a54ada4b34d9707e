#pragma once
// Which keys and pad buttons drive which of the game's controls. Every action
// has two key slots and two pad-button slots (a slot may be empty); the
// directions feed the axes ("Left"/"Right" -> "Horizontal", "Down"/"Up" ->
// "Vertical"), every other action is the button of its name. The pad's left
// stick always steers as well. A key may serve more than one action, as the
// pad's A jumps in play and picks on screens. Codes are SDL's: scancodes for
// keys, game-controller buttons for the pad.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Input/InputFrame.h"

namespace engine {

enum class InputDevice : std::uint8_t { Key = 0, PadButton = 1 };

struct InputBinding {
    InputDevice device = InputDevice::Key;
    int code = -1;
    bool operator==(const InputBinding&) const = default;
};

// What a keyboard-and-pad source sees before the bindings are applied.
struct DeviceState {
    std::vector<int> keys;         // scancodes held
    std::vector<int> padButtons;   // buttons held on any pad
    float stickX = 0, stickY = 0;  // the left stick, dead zone applied, y up
    bool Holds(InputBinding b) const;
};

class InputBindings {
public:
    static constexpr int kSlots = 2;
    static constexpr int kNone = -1;

    struct Action {
        std::string name;
        std::array<int, kSlots> keys{kNone, kNone};
        std::array<int, kSlots> pad{kNone, kNone};
    };

    // Arrows and WASD, Space/Z, X/J, C/K, Enter, Escape, Escape/P; D-pad, A, X, Y, A/Start, B, Start.
    static InputBindings Defaults();
    // "Left", "Right", "Up", "Down", "Jump", "Attack", "PowerUp", "Submit", "Cancel", "Pause".
    static const std::vector<std::string>& ActionNames();
    static bool IsAction(std::string_view name);

    const std::vector<Action>& actions() const { return actions_; }
    const Action* Find(std::string_view action) const;
    // The code in a slot, or kNone.
    int Code(std::string_view action, InputDevice device, int slot) const;
    // Puts `code` in the slot; false when the action, slot or code is unknown.
    bool Bind(std::string_view action, InputDevice device, int slot, int code);
    bool operator==(const InputBindings& other) const;

    // The controls `state` holds, into `out` (both axes and every action's button are set).
    void Map(const DeviceState& state, InputFrame& out) const;

    // "Space", "Left", "A"; "-" for kNone. A code SDL does not know reads as "Key 512" / "Pad 40".
    static std::string KeyName(int scancode);
    static std::string PadButtonName(int button);
    static std::string Name(InputBinding binding);
    static bool IsKnownKey(int scancode);
    static bool IsKnownPadButton(int button);
    // The key that cancels a capture rather than being bound (Escape).
    static int CaptureCancelKey();

private:
    Action* FindMutable(std::string_view action);
    std::vector<Action> actions_;
};

}  // namespace engine
