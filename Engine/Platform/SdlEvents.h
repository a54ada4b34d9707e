#pragma once
// Engine-internal: raw SDL access for the window's users inside Engine/
// (the renderer, the keyboard and gamepad source). Never include this from
// a header that game code sees.
#include <SDL.h>

#include <functional>

#include "Engine/Platform/Window.h"

namespace engine {

using SdlEventHook = std::function<void(const SDL_Event&)>;

// Each pumped event reaches every hook, in the order they were added. Returns an id for removal.
int AddSdlEventHook(Window& window, SdlEventHook hook);
void RemoveSdlEventHook(Window& window, int id);

SDL_Window* NativeWindow(Window& window);

// SDL video is started by the first window and stopped with the last.
bool AcquireVideo(std::string& error);
void ReleaseVideo();

}  // namespace engine
