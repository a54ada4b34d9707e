#pragma once
// Engine-internal: where a draw list turns into pixels. Two SDL backends: the
// window's renderer (accelerated, vsync) and a software canvas on a memory
// surface (no display; identical pixels run to run).
#include <memory>
#include <string>

#include "Engine/Render/DrawList.h"
#include "Engine/Render/Texture.h"

namespace engine {

class Window;

// What the last drawn frame cost the renderer.
struct RenderStats {
    std::size_t commands = 0;  // draw commands in the list
    std::size_t quads = 0;     // quads sent (a flashing sprite sends two)
    std::size_t calls = 0;     // drawing calls into the renderer (fills and geometry batches)
    std::size_t hidden = 0;    // commands left out: off the viewport, or under later opaque quads
    double opaqueFill = 0;     // viewport pixels the quads fill without blending (a turned quad counts its box)
    double blendedFill = 0;    // and with blending
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Output size in pixels (the window's drawable size follows resizes).
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Draws the list and shows it.
    virtual void Draw(const DrawList& list) = 0;
    // The pixels of the last drawn frame; false when the backend cannot read them back cheaply.
    virtual bool Capture(Pixels& out) = 0;
    virtual const RenderStats& stats() const = 0;
};

std::unique_ptr<RenderBackend> MakeSoftwareBackend(int width, int height, std::string& error);
std::unique_ptr<RenderBackend> MakeWindowBackend(Window& window, bool vsync, std::string& error);

}  // namespace engine
