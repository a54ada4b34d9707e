#pragma once
// The game window. SDL stays inside the .cpp: game code sees sizes, a quit
// flag and a fullscreen switch. Engine code that needs raw SDL events uses
// Engine/Platform/SdlEvents.h.
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "floorbound";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    bool keepSize = false;  // the size was asked for (--window): the game's own window scale leaves it
};

class Window {
public:
    // Opens the window (initialising SDL video on first use). Null and `error` filled when there is no display.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    // The open window, or null; there is at most one.
    static Window* current();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads every pending SDL event once: handles quit, resize and the fullscreen keys (F11, Alt+Enter),
    // then hands each event to the hooks. Safe to call more than once a frame; later calls see only new events.
    void PumpEvents();
    // True once PumpEvents ran since the last EndFrame; the render system pumps only when nobody else did.
    bool pumpedThisFrame() const { return pumped_; }
    void EndFrame() { pumped_ = false; }

    // Closing the window (or the system's quit) raises this; the runner ends the loop on it.
    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    // Size of the drawable area in pixels.
    int width() const;
    int height() const;
    // The window's size in screen units, as SDL sizes it (not the drawable pixels).
    void SetSize(int width, int height);
    // Opened at a size asked for on the command line, which the game's settings do not change.
    bool keepsSize() const { return keepSize_; }
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    // Called as the window closes, before SDL's window goes: users drop what they made on it (its renderer).
    int AddCloseHook(std::function<void()> hook);
    void RemoveCloseHook(int id);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    Window();
    std::unique_ptr<Impl> impl_;
    bool pumped_ = false;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool keepSize_ = false;
};

}  // namespace engine
