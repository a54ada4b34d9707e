// Key and pad bindings between the devices and the game's names, and rebinding by a press.
#include <SDL.h>
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/Input/DeviceInputSource.h"
#include "Engine/Input/Input.h"

using namespace engine;

namespace {

// Keys and pad buttons a test holds, read as a keyboard-and-pad source reads its devices.
class Devices final : public DeviceInputSource {
public:
    using DeviceInputSource::DeviceInputSource;
    // Stays as the test left it from frame to frame, so a key counts as held until the test clears
    // or replaces the list.
    DeviceState held;

protected:
    // Assigns the whole state, so a key taken out of `held` is gone at the next poll.
    void ReadDevices(DeviceState& state) override { state = held; }
};

}  // namespace

// Maps one press at a time through the default bindings, with no World or Input involved. Some
// presses appear in two rows because they feed two names at once: Escape gives Pause and Cancel,
// and the pad's Start gives Pause and Submit.
TEST(InputBindings, DefaultsGiveTheGamesNames) {
    struct Case {
        InputBinding pressed;
        const char* button;  // or null for an axis
        const char* axis;
        // Read only in the axis rows; button rows leave it at 0.
        float value;
    };
    const Case cases[] = {
        {{InputDevice::Key, SDL_SCANCODE_SPACE}, "Jump", nullptr, 0},
        {{InputDevice::Key, SDL_SCANCODE_Z}, "Jump", nullptr, 0},
        {{InputDevice::Key, SDL_SCANCODE_ESCAPE}, "Pause", nullptr, 0},
        {{InputDevice::Key, SDL_SCANCODE_ESCAPE}, "Cancel", nullptr, 0},
        {{InputDevice::Key, SDL_SCANCODE_P}, "Pause", nullptr, 0},
        {{InputDevice::PadButton, SDL_CONTROLLER_BUTTON_START}, "Pause", nullptr, 0},
        {{InputDevice::PadButton, SDL_CONTROLLER_BUTTON_START}, "Submit", nullptr, 0},
        {{InputDevice::Key, SDL_SCANCODE_A}, nullptr, "Horizontal", -1},
        {{InputDevice::Key, SDL_SCANCODE_UP}, nullptr, "Vertical", 1},
        {{InputDevice::PadButton, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, nullptr, "Horizontal", 1},
    };
    const InputBindings bindings = InputBindings::Defaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(InputBindings::Name(c.pressed));
        // A new state and frame for each row, so one press cannot help the next row pass.
        DeviceState state;
        (c.pressed.device == InputDevice::Key ? state.keys : state.padButtons).push_back(c.pressed.code);
        InputFrame out;
        bindings.Map(state, out);
        if (c.button)
            EXPECT_TRUE(out.Button(c.button)) << c.button;
        else
            EXPECT_EQ(out.Axis(c.axis), c.value) << c.axis;
    }
    // The stick says 0.6 to the right and the Left key says -1. The larger is judged by size
    // without the sign, so -1 wins and the two are not added.
    DeviceState stick;
    stick.stickX = 0.6f;
    stick.keys = {SDL_SCANCODE_LEFT};
    InputFrame out;
    bindings.Map(stick, out);
    EXPECT_EQ(out.Axis("Horizontal"), -1) << "the larger of stick and keys";
    EXPECT_EQ(InputBindings::KeyName(SDL_SCANCODE_SPACE), "Space");
    EXPECT_EQ(InputBindings::PadButtonName(SDL_CONTROLLER_BUTTON_START), "Start");
}

// Each action has two slots per device, numbered 0 and 1, so slot 2 is refused.
// SDL_CONTROLLER_BUTTON_MAX is one past the last real button, which makes it the smallest code
// that must fail.
TEST(InputBindings, BindRefusesUnknownActionsSlotsAndCodes) {
    InputBindings b = InputBindings::Defaults();
    EXPECT_FALSE(b.Bind("Fly", InputDevice::Key, 0, SDL_SCANCODE_L));
    EXPECT_FALSE(b.Bind("Jump", InputDevice::Key, 2, SDL_SCANCODE_L));
    EXPECT_FALSE(b.Bind("Jump", InputDevice::Key, 0, 100000));
    EXPECT_FALSE(b.Bind("Jump", InputDevice::PadButton, 0, SDL_CONTROLLER_BUTTON_MAX));
    // A refused Bind leaves the whole set as it was, which comparing with fresh defaults proves in
    // one go.
    EXPECT_EQ(b, InputBindings::Defaults());
    EXPECT_TRUE(b.Bind("Jump", InputDevice::Key, 0, SDL_SCANCODE_L));
    EXPECT_EQ(b.Code("Jump", InputDevice::Key, 0), SDL_SCANCODE_L);
    EXPECT_EQ(b.Code("Jump", InputDevice::Key, 1), SDL_SCANCODE_Z) << "the other slot keeps its key";
}

// Follows one key through a capture: the press is taken, stays silent while held, and acts again
// only after a frame in which it was up. The second half does the same for a capture that is
// cancelled.
TEST(InputBindings, ACaptureTakesTheNextPressWhichActsOnlyOnceLetGo) {
    World w;
    Input& input = w.GetSystem<Input>();
    // The source is handed the Input it belongs to, which is how it can learn of an open capture
    // and of the bindings in force.
    Devices& devices = input.AddSource<Devices>(&input);
    input.BeginCapture(InputDevice::Key);
    devices.held.keys = {SDL_SCANCODE_RETURN};  // Enter would pick on a screen
    // This one Step both takes the key and closes the capture, yet Submit must stay quiet in the
    // same frame.
    w.Step();
    EXPECT_FALSE(input.GetButton("Submit")) << "nothing acts while a capture is open";
    EXPECT_FALSE(input.capturing());
    const std::optional<InputBinding> captured = input.TakeCapture();
    ASSERT_TRUE(captured);
    EXPECT_EQ(*captured, (InputBinding{InputDevice::Key, SDL_SCANCODE_RETURN}));
    EXPECT_FALSE(input.TakeCapture()) << "handed over once";
    // Enter is still in `held` here. The capture is already closed and collected, so only the wait
    // for release keeps Submit quiet.
    w.Step();
    EXPECT_FALSE(input.GetButton("Submit")) << "silent until let go";
    devices.held.keys.clear();
    // The frame with no key held is needed: it ends the silence, and it makes the next press a new
    // one for GetButtonDown.
    w.Step();
    devices.held.keys = {SDL_SCANCODE_RETURN};
    w.Step();
    EXPECT_TRUE(input.GetButtonDown("Submit"));

    // A pad capture ignores keys, and Escape ends it with nothing.
    devices.held.keys.clear();
    // Lets go of Enter for a frame before the second capture opens.
    w.Step();
    input.BeginCapture(InputDevice::PadButton);
    devices.held.keys = {SDL_SCANCODE_L};
    w.Step();
    EXPECT_TRUE(input.capturing());
    // L stays down beside Escape, so the cancel has to be found among other held keys.
    devices.held.keys = {SDL_SCANCODE_L, SDL_SCANCODE_ESCAPE};
    w.Step();
    EXPECT_FALSE(input.capturing());
    EXPECT_TRUE(input.captureCancelled());
    EXPECT_FALSE(input.TakeCapture());
    EXPECT_FALSE(input.GetButton("Cancel")) << "the Escape that cancelled is not a Cancel";
}

// The Right action pushes Horizontal towards 1. Slot 0 moves from the right arrow to L while slot
// 1 keeps D, so the three steps read 1, 0 and 1.
TEST(InputBindings, TheInputsBindingsSteerItsSources) {
    World w;
    Input& input = w.GetSystem<Input>();
    Devices& devices = input.AddSource<Devices>(&input);
    InputBindings b = InputBindings::Defaults();
    ASSERT_TRUE(b.Bind("Right", InputDevice::Key, 0, SDL_SCANCODE_L));
    // Set after the source was added, so the source has to use the Input's current bindings and
    // not a set it took when it was created.
    input.SetBindings(b);
    devices.held.keys = {SDL_SCANCODE_L};
    w.Step();
    EXPECT_EQ(input.GetAxis("Horizontal"), 1);
    devices.held.keys = {SDL_SCANCODE_RIGHT};
    w.Step();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0) << "the key it replaced";
    devices.held.keys = {SDL_SCANCODE_D};
    w.Step();
    EXPECT_EQ(input.GetAxis("Horizontal"), 1) << "the second slot is untouched";
}
