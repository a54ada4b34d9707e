#include "Engine/Input/SdlInputSource.h"

#include <cmath>
#include <vector>

#include "Engine/Core/Log.h"

#include <SDL.h>

#include "Engine/Platform/SdlEvents.h"

namespace engine {

float SdlInputSource::ApplyDeadZone(float raw) {
    float magnitude = std::fabs(raw);
    if (magnitude <= kDeadZone) return 0;
    float scaled = (std::fmin(magnitude, 1.0f) - kDeadZone) / (1.0f - kDeadZone);
    return raw < 0 ? -scaled : scaled;
}

struct SdlInputSource::Devices {
    bool initialised = false;
    bool failed = false;
    std::vector<SDL_GameController*> pads;
    // A key that goes down and up between two polls still counts as pressed
    // for a frame: the window's events latch it until the next poll.
    Window* window = nullptr;
    int hook = -1;
    std::vector<SDL_Scancode> latched;

    ~Devices() {
        Unhook();
        for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
        if (initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void Unhook() {
        if (window && window == Window::current()) RemoveSdlEventHook(*window, hook);
        window = nullptr;
        hook = -1;
    }

    void Hook() {
        if (window == Window::current()) return;
        Unhook();
        window = Window::current();
        if (!window) return;
        hook = AddSdlEventHook(*window, [this](const SDL_Event& e) {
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

SdlInputSource::SdlInputSource() : devices_(std::make_unique<Devices>()) {}
SdlInputSource::~SdlInputSource() = default;

void SdlInputSource::Poll(std::uint64_t, InputFrame& out) {
    float horizontal = 0, vertical = 0;
    // The window pumps events; the keyboard state is only live while it exists.
    devices_->Hook();
    if (devices_->window) {
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        auto key = [&](SDL_Scancode k) {
            if (keys[k]) return true;
            for (SDL_Scancode l : devices_->latched)
                if (l == k) return true;
            return false;
        };
        auto down = [&](SDL_Scancode a, SDL_Scancode b) { return key(a) || key(b); };
        horizontal = (down(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) ? 1.0f : 0.0f) -
                     (down(SDL_SCANCODE_LEFT, SDL_SCANCODE_A) ? 1.0f : 0.0f);
        vertical = (down(SDL_SCANCODE_UP, SDL_SCANCODE_W) ? 1.0f : 0.0f) -
                   (down(SDL_SCANCODE_DOWN, SDL_SCANCODE_S) ? 1.0f : 0.0f);
        out.SetButton("Jump", down(SDL_SCANCODE_SPACE, SDL_SCANCODE_Z));
        out.SetButton("Attack", down(SDL_SCANCODE_X, SDL_SCANCODE_J));
        out.SetButton("PowerUp", down(SDL_SCANCODE_C, SDL_SCANCODE_K));
        out.SetButton("Submit", down(SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER));
        out.SetButton("Cancel", key(SDL_SCANCODE_ESCAPE));
        out.SetButton("DebugExit", key(SDL_SCANCODE_F5));  // a developer's shortcut out of a floor
        devices_->latched.clear();
    }
    if (devices_->Init()) {
        SDL_GameControllerUpdate();
        devices_->Refresh();
        for (SDL_GameController* pad : devices_->pads) {
            auto stick = [&](SDL_GameControllerAxis a) {
                return ApplyDeadZone(static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f);
            };
            auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
            float h = stick(SDL_CONTROLLER_AXIS_LEFTX);
            float v = -stick(SDL_CONTROLLER_AXIS_LEFTY);  // SDL's y grows downwards
            if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) h = 1;
            if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) h = -1;
            if (button(SDL_CONTROLLER_BUTTON_DPAD_UP)) v = 1;
            if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) v = -1;
            if (std::fabs(h) > std::fabs(horizontal)) horizontal = h;
            if (std::fabs(v) > std::fabs(vertical)) vertical = v;
            // A jumps in play and picks on screens, as a pad player expects of it.
            if (button(SDL_CONTROLLER_BUTTON_A)) {
                out.SetButton("Jump", true);
                out.SetButton("Submit", true);
            }
            if (button(SDL_CONTROLLER_BUTTON_X)) out.SetButton("Attack", true);
            if (button(SDL_CONTROLLER_BUTTON_Y)) out.SetButton("PowerUp", true);
            if (button(SDL_CONTROLLER_BUTTON_START)) out.SetButton("Submit", true);
            if (button(SDL_CONTROLLER_BUTTON_B)) out.SetButton("Cancel", true);
        }
    }
    out.SetAxis("Horizontal", horizontal);
    out.SetAxis("Vertical", vertical);
}

}  // namespace engine
