/*
 * Reads the keyboard and all attached controllers into one DeviceState per poll. Each poll first
 * follows the current window, then collects held and latched keys, then updates the pads and
 * merges them. SDL's handles, the window hook and the latched keys live in Devices, whose
 * destructor releases them. Without a window the keys are skipped, and without controller support
 * the pads are, but neither stops the other.
 */
#include "Engine/Input/SdlInputSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Core/Log.h"

#include <SDL.h>

#include "Engine/Platform/SdlEvents.h"

namespace engine {

float SdlInputSource::ApplyDeadZone(float raw) {
    float magnitude = std::fabs(raw);
    if (magnitude <= kDeadZone) return 0;
    // A raw 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The cap at 1 matters because SDL's lowest value,
    // -32768, divided by 32767 falls just beyond -1.
    float scaled = (std::fmin(magnitude, 1.0f) - kDeadZone) / (1.0f - kDeadZone);
    return raw < 0 ? -scaled : scaled;
}

struct SdlInputSource::Devices {
    bool initialised = false;
    // Remembers a failed start, so it is neither retried nor logged again on each poll.
    bool failed = false;
    std::vector<SDL_GameController*> pads;
    // A key that goes down and up between two polls still counts as pressed
    // for a frame: the window's events latch it until the next poll.
    Window* window = nullptr;
    int hook = -1;
    std::vector<SDL_Scancode> latched;

    ~Devices() {
        // The hook's callback holds `this`, so it has to go before the object does; the pads are
        // closed before their subsystem shuts down.
        Unhook();
        for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
        if (initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void Unhook() {
        // A window that is no longer the current one may be gone, so its pointer is dropped
        // without being dereferenced.
        if (window && window == Window::current()) RemoveSdlEventHook(*window, hook);
        window = nullptr;
        hook = -1;
    }

    void Hook() {
        // Runs on each poll and returns here unless the window was created, replaced or closed
        // since the last one.
        if (window == Window::current()) return;
        Unhook();
        window = Window::current();
        if (!window) return;
        hook = AddSdlEventHook(*window, [this](const SDL_Event& e) {
            // Auto-repeats are left out, as they would latch a held key again and could make it
            // seem down for a poll after its release.
            if (e.type == SDL_KEYDOWN && !e.key.repeat) latched.push_back(e.key.keysym.scancode);
        });
    }

    bool Init() {
        if (initialised || failed) return initialised;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Error(std::string("input: gamepads unavailable: ") + SDL_GetError());
            failed = true;
            return false;
        }
        initialised = true;
        return true;
    }

    // Hot-plug: drop controllers that went away, open any new one.
    void Refresh() {
        std::erase_if(pads, [](SDL_GameController* pad) {
            if (SDL_GameControllerGetAttached(pad)) return false;
            SDL_GameControllerClose(pad);
            return true;
        });
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            // Device indices shift as pads come and go, while the instance id stays with a
            // connected pad, so the id tells whether it is already open.
            SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            bool open = false;
            for (SDL_GameController* pad : pads)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) open = true;
            if (open) continue;
            if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
                pads.push_back(pad);
                const char* name = SDL_GameControllerName(pad);
                Log::Info(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
            }
        }
    }
};

SdlInputSource::SdlInputSource(Input* input) : DeviceInputSource(input), devices_(std::make_unique<Devices>()) {}
// Defined here because unique_ptr needs the complete Devices type to delete it.
SdlInputSource::~SdlInputSource() = default;

void SdlInputSource::ReadDevices(DeviceState& state) {
    // The window pumps events; the keyboard state is only live while it exists.
    devices_->Hook();
    if (devices_->window) {
        int count = 0;
        const Uint8* keys = SDL_GetKeyboardState(&count);
        for (int k = 0; k < count; ++k)
            if (keys[k]) state.keys.push_back(k);
        for (SDL_Scancode l : devices_->latched)
            if (std::find(state.keys.begin(), state.keys.end(), l) == state.keys.end()) state.keys.push_back(l);
        // Clearing limits a quick tap to a single poll.
        devices_->latched.clear();
    }
    // The keys are already in `state`, so the keyboard keeps working without controller support.
    if (!devices_->Init()) return;
    SDL_GameControllerUpdate();
    devices_->Refresh();
    for (SDL_GameController* pad : devices_->pads) {
        auto stick = [&](SDL_GameControllerAxis a) {
            return ApplyDeadZone(static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f);
        };
        const float h = stick(SDL_CONTROLLER_AXIS_LEFTX);
        const float v = -stick(SDL_CONTROLLER_AXIS_LEFTY);  // SDL's y grows downwards
        // The stronger deflection wins on each axis separately, so an idle second pad cannot
        // cancel the one in use.
        if (std::fabs(h) > std::fabs(state.stickX)) state.stickX = h;
        if (std::fabs(v) > std::fabs(state.stickY)) state.stickY = v;
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b)) &&
                std::find(state.padButtons.begin(), state.padButtons.end(), b) == state.padButtons.end())
                state.padButtons.push_back(b);
    }
}

void SdlInputSource::AddFixedControls(const DeviceState& state, InputFrame& out) {
    // A developer's shortcut out of a floor.
    out.SetButton("DebugExit", state.Holds({InputDevice::Key, SDL_SCANCODE_F5}));
}

}  // namespace engine
