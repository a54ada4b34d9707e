// The gamepad half of the SDL input source, driven through one of SDL's
// virtual game controllers: which pad button or stick gives which game name.
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>
#include <string>

#include "Engine/Input/InputFrame.h"
#include "Engine/Input/SdlInputSource.h"
#include "Tests/Engine/LogCapture.h"

using namespace engine;

namespace {

class SdlPad : public ::testing::Test {
protected:
    testsupport::LogLines logs;  // each fresh source says the pad connected
    SDL_Joystick* pad = nullptr;
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (pad) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
            SDL_JoystickClose(pad);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // What one poll of a fresh source reads with only `button` held.
    InputFrame PollWith(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(pad, button, 1);
        SdlInputSource source;
        InputFrame frame;
        source.Poll(0, frame);
        SDL_JoystickSetVirtualButton(pad, button, 0);
        return frame;
    }
};

}  // namespace

TEST_F(SdlPad, EachButtonGivesItsNamesAndOnlyThose) {
    const std::set<std::string> every = {"Jump", "Attack", "PowerUp", "Submit", "Cancel", "Pause"};
    struct Case {
        SDL_GameControllerButton button;
        std::set<std::string> names;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, {"Jump", "Submit"}},  // jumps in play, picks on screens
        {SDL_CONTROLLER_BUTTON_X, {"Attack"}},
        {SDL_CONTROLLER_BUTTON_Y, {"PowerUp"}},
        {SDL_CONTROLLER_BUTTON_START, {"Submit", "Pause"}},  // picks on screens, pauses play
        {SDL_CONTROLLER_BUTTON_B, {"Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        const InputFrame frame = PollWith(c.button);
        for (const std::string& name : every) EXPECT_EQ(frame.Button(name), c.names.count(name) == 1) << name;
    }
}

TEST_F(SdlPad, TheDPadSteersAtFullTiltAndTheStickThroughItsDeadZone) {
    InputFrame right = PollWith(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(right.Axis("Horizontal"), 1.0f);
    InputFrame up = PollWith(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(up.Axis("Vertical"), 1.0f);  // up is positive, although SDL's y grows downwards

    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 3000);  // inside the dead zone
    SdlInputSource source;
    InputFrame frame;
    source.Poll(0, frame);
    EXPECT_FLOAT_EQ(frame.Axis("Horizontal"), -1.0f);
    EXPECT_EQ(frame.Axis("Vertical"), 0.0f);
}
