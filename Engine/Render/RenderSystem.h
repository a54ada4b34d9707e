#pragma once
// The render system: once a frame (phase 9) it checks every renderer against
// the main camera (sending became-visible / became-invisible notices), then
// draws the visible ones by drawing layer, order in layer, then creation, and
// the overlays (UI) on top, into the window or the headless canvas.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/RenderBackend.h"
#include "Engine/Render/RenderView.h"
#include "Engine/Render/ScreenFit.h"
#include "Engine/Render/SortingLayers.h"

namespace engine {

class RenderBackend;
class Renderer;

enum class RenderMode {
    Off,       // the default: visibility and the draw list only; a screenshot draws the last list on demand
    Headless,  // every frame drawn on a software canvas in memory: no display needed, same pixels every run
    Window,    // the SDL window
};

class RenderSystem : public System {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    // Opens the game window and draws there; false (and a logged error) when there is no display.
    bool OpenWindow(const WindowOptions& options = {});  // on failure the mode stays as it was
    // Draws into a window opened elsewhere (the runner's); it is let go when that window closes.
    // Until a mode is chosen, the system attaches to Window::current() by itself.
    bool AttachWindow(Window& window, bool vsync = true);
    void UseHeadless(int width = 1280, int height = 720);
    void UseNoOutput(int width = 1280, int height = 720);
    RenderMode mode() const { return mode_; }
    // Null unless in window mode.
    Window* window() const { return attached_; }

    ScreenFit& screen() { return screen_; }
    const ScreenFit& screen() const { return screen_; }
    SortingLayers& sortingLayers() { return layers_; }

    // The last frame's draw commands, in drawing order.
    const DrawList& lastDrawList() const { return last_; }
    // Without an output nobody sees a frame; a run that will not ask for the last one
    // (no screenshot, no test reading the draw list) skips building it. Visibility
    // notices still go out every frame.
    void SetBuildsUnseenFrames(bool build) { buildsUnseenFrames_ = build; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // What the last frame turned into pixels cost the renderer (commands, quads, calls).
    const RenderStats& lastStats() const { return stats_; }
    // Pixels of the last frame (a window frame is drawn again on the software canvas).
    bool CaptureFrame(Pixels& out);
    // Writes the last frame as a PNG; logs and returns false on failure.
    bool SaveScreenshot(const std::string& path);

    // Drawn after the world, in output pixels, in the order added (UI, fades, debug).
    using Overlay = std::function<void(DrawList&, const ScreenFit&)>;
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);

    // Debug lines in world units, drawn over the world (under the overlays) in the next frame
    // only, and only while debug drawing is on (the runner turns it on at log level debug).
    void SetDebugDrawing(bool on) { debugDrawing_ = on; }
    bool debugDrawing() const { return debugDrawing_; }
    void DrawDebugLine(Vec2 from, Vec2 to, Color color);

    void PollInput(World&) override;
    void Render(World&) override;

private:
    struct DebugLine {
        Vec2 from, to;
        Color color;
    };
    void SubmitDebugLines(DrawList& list, const RenderView& view);
    void EnsureBackend();
    void Detach();
    void UpdateVisibility(World& world, bool haveView, const Bounds2D& view);

    RenderMode mode_ = RenderMode::Off;
    int outputWidth_ = 1280, outputHeight_ = 720;
    std::unique_ptr<Window> window_;  // when opened here
    Window* attached_ = nullptr;      // the window drawn into, ours or not
    int closeHook_ = -1;
    bool modeChosen_ = false;
    std::unique_ptr<RenderBackend> backend_;
    ScreenFit screen_;
    SortingLayers layers_;
    DrawList last_, next_;  // next_ is an emptied list whose storage the next frame reuses
    struct DrawItem {
        int layer;
        int order;
        std::uint64_t created;
        Renderer* renderer;
    };
    std::vector<DrawItem> items_;
    RenderStats stats_;
    std::uint64_t framesDrawn_ = 0;
    bool buildsUnseenFrames_ = true;
    struct OverlayEntry {
        int id;
        Overlay fn;
    };
    std::vector<OverlayEntry> overlays_;
    int nextOverlay_ = 1;
    std::vector<std::string> reportedLayers_;
    bool debugDrawing_ = false;
    std::vector<DebugLine> debugLines_;
    std::shared_ptr<const Texture> debugTexel_;  // one white texel, stretched and turned into each line
};

}  // namespace engine
