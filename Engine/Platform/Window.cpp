/*
 * Opens the single window, pumps SDL's events and shares SDL video through a use count. Open takes
 * one use and the destructor gives it back, so SDL video outlives the window it serves. PumpEvents
 * acts on quit and the fullscreen keys first, then passes the event on to the hooks, which
 * therefore see the window's updated state.
 */
#include "Engine/Platform/Window.h"

#include <utility>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Platform/SdlEvents.h"

namespace engine {

namespace {
Window* g_window = nullptr;
int g_videoUsers = 0;
}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    struct Hook {
        int id;
        SdlEventHook fn;
    };
    std::vector<Hook> hooks;
    // Event hooks and close hooks draw from this one counter, so an id is never shared between the
    // two lists.
    int nextHook = 1;
    std::vector<std::pair<int, std::function<void()>>> closeHooks;
};

bool AcquireVideo(std::string& error) {
    // SDL starts only when the count is zero. A failed start leaves it at zero, so a later call
    // tries again.
    if (g_videoUsers == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    ++g_videoUsers;
    return true;
}

void ReleaseVideo() {
    // Testing the count before lowering it keeps a surplus call from taking it below zero.
    if (g_videoUsers > 0 && --g_videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int AddSdlEventHook(Window& window, SdlEventHook hook) {
    auto& impl = window.impl();
    int id = impl.nextHook++;
    impl.hooks.push_back({id, std::move(hook)});
    return id;
}

void RemoveSdlEventHook(Window& window, int id) {
    std::erase_if(window.impl().hooks, [id](const Window::Impl::Hook& h) { return h.id == id; });
}

SDL_Window* NativeWindow(Window& window) { return window.impl().window; }

Window::Window() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (g_window) {
        error = "a window is already open";
        return nullptr;
    }
    if (!AcquireVideo(error)) return nullptr;
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* sdl = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!sdl) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        // Gives back the use taken above, since no Window exists yet whose destructor would do it.
        ReleaseVideo();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->impl_->window = sdl;
    g_window = w.get();
    w->keepSize_ = options.keepSize;
    // Needs impl_->window, so it follows the assignment. If the switch fails, the error is logged
    // and the window still opens, not fullscreen.
    if (options.fullscreen) w->SetFullscreen(true);
    return w;
}

Window* Window::current() { return g_window; }

int Window::AddCloseHook(std::function<void()> hook) {
    int id = impl_->nextHook++;
    impl_->closeHooks.emplace_back(id, std::move(hook));
    return id;
}

void Window::RemoveCloseHook(int id) {
    std::erase_if(impl_->closeHooks, [id](const auto& h) { return h.first == id; });
}

Window::~Window() {
    // The list is moved out before the hooks run, so one that calls RemoveCloseHook changes the
    // member list and not the one being walked.
    auto closing = std::move(impl_->closeHooks);
    impl_->closeHooks.clear();
    for (auto& [id, fn] : closing) fn();
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (g_window == this) g_window = nullptr;
    ReleaseVideo();
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(impl_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(impl_->window, &w, &h);
    return h;
}

void Window::SetSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    // In fullscreen the size waits: SDL gives it to the window when it comes back.
    SDL_SetWindowSize(impl_->window, w, h);
    if (!fullscreen_) SDL_SetWindowPosition(impl_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Window::SetFullscreen(bool on) {
    // Desktop fullscreen keeps the display mode, so switching is instant and the renderer survives it.
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    // Set only after SDL accepts the switch, so a failure leaves the flag matching the real state.
    fullscreen_ = on;
}

void Window::PumpEvents() {
    pumped_ = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
                break;
            case SDL_KEYDOWN: {
                // A held key would otherwise flip fullscreen back and forth. The break leaves only
                // the switch, so repeats still reach the hooks.
                if (e.key.repeat) break;
                SDL_Keycode k = e.key.keysym.sym;
                bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
                if (k == SDLK_F11 || altEnter) ToggleFullscreen();
                break;
            }
            default:
                break;
        }
        // By index: a hook may add or remove hooks.
        for (std::size_t i = 0; i < impl_->hooks.size(); ++i) {
            // Calls a copy, because a hook that adds or removes hooks can move or destroy the
            // stored function while it runs.
            SdlEventHook fn = impl_->hooks[i].fn;
            fn(e);
        }
    }
}

}  // namespace engine
