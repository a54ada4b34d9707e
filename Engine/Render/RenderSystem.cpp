/*
 * Owns the choice of output (a window, a headless canvas or none) and builds each frame's draw
 * list for it. Render settles the backend and screen size, updates which renderers are visible,
 * then has them submit in drawing order, followed by debug lines and overlays. The finished list
 * goes to the backend, if there is one, and is then kept as last_, from which CaptureFrame can
 * redraw the picture.
 */
#include "Engine/Render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "Engine/Core/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderBackend.h"
#include "Engine/Render/Renderer.h"

namespace engine {

RenderSystem::RenderSystem(World&) { screen_.Refit(outputWidth_, outputHeight_); }

RenderSystem::~RenderSystem() { Detach(); }

// Lets go of the current output but leaves mode_ alone, so callers set the mode afterwards. The
// close hook holds a pointer to this system and has to be removed while the window still exists.
void RenderSystem::Detach() {
    if (attached_ && closeHook_ >= 0) attached_->RemoveCloseHook(closeHook_);
    closeHook_ = -1;
    attached_ = nullptr;
    backend_.reset();  // the window's renderer before the window
    window_.reset();
}

bool RenderSystem::OpenWindow(const WindowOptions& options) {
    std::string error;
    // The new window is opened before the old output is dropped, so a failure here leaves the
    // current one running.
    auto window = Window::Open(options, error);
    if (!window) {
        Log::Error(error);
        return false;
    }
    Detach();
    modeChosen_ = true;
    window_ = std::move(window);
    if (AttachWindow(*window_, options.vsync)) return true;
    window_.reset();
    return false;
}

bool RenderSystem::AttachWindow(Window& window, bool vsync) {
    if (attached_ != &window) {
        // OpenWindow has already detached and stored its new window in window_; detaching again
        // here would destroy the very window being attached.
        if (&window != window_.get()) Detach();
        modeChosen_ = true;
        std::string error;
        backend_ = MakeWindowBackend(window, vsync, error);
        if (!backend_) {
            Log::Error(error);
            mode_ = RenderMode::Off;
            return false;
        }
        attached_ = &window;
        closeHook_ = window.AddCloseHook([this] {
            // The window is going first: drop its renderer and carry on without pixels.
            closeHook_ = -1;
            attached_ = nullptr;
            backend_.reset();
            mode_ = RenderMode::Off;
        });
    }
    mode_ = RenderMode::Window;
    return true;
}

// The canvas itself is made by EnsureBackend at the next Render. Sizes below 1 are raised to 1.
void RenderSystem::UseHeadless(int width, int height) {
    Detach();
    modeChosen_ = true;
    mode_ = RenderMode::Headless;
    outputWidth_ = std::max(1, width);
    outputHeight_ = std::max(1, height);
    screen_.Refit(outputWidth_, outputHeight_);
}

// Goes through UseHeadless for the detaching and the size, then turns the mode off so that
// EnsureBackend makes no canvas.
void RenderSystem::UseNoOutput(int width, int height) {
    UseHeadless(width, height);
    mode_ = RenderMode::Off;
}

void RenderSystem::EnsureBackend() {
    // A window opened elsewhere is adopted only while no output has been chosen. AttachWindow
    // marks the choice even when it fails, so a failing window is not tried again every frame.
    if (!modeChosen_ && !attached_ && Window::current()) AttachWindow(*Window::current());
    if (backend_ || mode_ != RenderMode::Headless) return;
    std::string error;
    backend_ = MakeSoftwareBackend(outputWidth_, outputHeight_, error);
    if (!backend_) {
        Log::Error(error + "; drawing is off");
        // Switching off also keeps the error from being logged on each frame.
        mode_ = RenderMode::Off;
    }
}

int RenderSystem::AddOverlay(Overlay overlay) {
    overlays_.push_back({nextOverlay_, std::move(overlay)});
    // Ids count up and are not handed out again on removal, so a stale id cannot remove a newer
    // overlay.
    return nextOverlay_++;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void RenderSystem::PollInput(World&) {
    if (attached_ && !attached_->pumpedThisFrame()) attached_->PumpEvents();
}

void RenderSystem::UpdateVisibility(World& world, bool haveView, const Bounds2D& view) {
    // Decide first, notify after: a notice may disable, add or remove renderers.
    std::vector<std::pair<Handle<Renderer>, bool>> changes;
    for (Renderer* r : world.FindAll<Renderer>()) {
        const bool want = haveView && r->isActiveAndEnabled() && r->worldBounds().Overlaps(view);
        // Only changes are collected, so a renderer that stays in or out of view gets no notice.
        if (want != r->isVisible()) changes.emplace_back(Handle<Renderer>(r), want);
    }
    for (auto& [h, want] : changes) {
        Renderer* r = h.get();
        if (!r) continue;
        // An earlier notice in this loop may have disabled this renderer. Hiding still goes
        // through, since that is right for a disabled one too.
        if (want && !r->isActiveAndEnabled()) continue;
        r->SetVisible(want);
    }
}

void RenderSystem::DrawDebugLine(Vec2 from, Vec2 to, Color color) {
    if (debugDrawing_) debugLines_.push_back({from, to, color});
}

void RenderSystem::SubmitDebugLines(DrawList& list, const RenderView& view) {
    if (debugLines_.empty()) return;
    // One white texel, made on first use, serves every line; the command's colour tints it.
    if (!debugTexel_) debugTexel_ = Texture::FromPixels(Pixels(1, 1, Color32{255, 255, 255, 255}), "debug texel");
    constexpr float kThickness = 2;  // output pixels
    for (const DebugLine& line : debugLines_) {
        const Vec2 a = view.WorldToPixel(line.from), b = view.WorldToPixel(line.to);
        const Vec2 d = b - a;
        DrawCommand c;
        c.texture = list.Hold(debugTexel_);
        c.source = {0, 0, 1, 1};
        // The line is laid out flat from its start and turned about that point. From pixel (10,
        // 20) to (13, 24) it is a 5 by 2 box at (10, 19) with pivot (0, 1), turned about 53
        // degrees.
        c.x = a.x;
        c.y = a.y - kThickness / 2;
        c.w = d.Length();
        c.h = kThickness;
        c.angle = std::atan2(d.y, d.x) * kRad2Deg;  // y runs down on screen: clockwise
        c.pivotX = 0;
        c.pivotY = kThickness / 2;
        c.color = line.color;
        list.commands.push_back(std::move(c));
    }
}

void RenderSystem::Render(World& world) {
    EnsureBackend();
    if (backend_)
        screen_.Refit(backend_->width(), backend_->height());
    else
        screen_.Refit(outputWidth_, outputHeight_);

    Camera* camera = Camera::main(world);
    RenderView view;
    view.viewport = screen_.viewport();
    if (camera) {
        view.world = camera->viewBounds();
        // orthographicSize is half the view's height: a 1080 pixel viewport with size 5 gives 108
        // pixels per unit.
        view.pixelsPerUnit = float(view.viewport.h) / (2 * camera->orthographicSize());
    }
    // Runs before the early return below, so visibility notices arrive even when no frame is
    // built.
    UpdateVisibility(world, camera != nullptr, view.world);
    if (!backend_ && !buildsUnseenFrames_) return;
    camera = Camera::main(world);  // a notice may have changed the cameras

    DrawList& list = next_;  // last frame's storage, emptied
    list.Clear();
    list.outputWidth = screen_.outputWidth();
    list.outputHeight = screen_.outputHeight();
    list.viewport = screen_.viewport();
    list.background = camera ? camera->backgroundColor() : Color::Black();

    if (camera) {
        std::vector<DrawItem>& items = items_;
        items.clear();
        for (Renderer* r : world.FindAll<Renderer>()) {
            // Visibility was settled before the notices went out, and one of them may have
            // disabled this renderer since.
            if (!r->isVisible() || !r->isActiveAndEnabled()) continue;
            const std::string& layer = r->sortingLayerName();
            if (layers_.IndexOf(layer) < 0 &&
                std::find(reportedLayers_.begin(), reportedLayers_.end(), layer) == reportedLayers_.end()) {
                // Remembered by layer name, so many renderers sharing one unknown layer log a
                // single error.
                reportedLayers_.push_back(layer);
                Log::Error("'" + r->gameObject().path() + "': unknown drawing layer '" + layer + "'; drawn as Default");
            }
            items.push_back({layers_.DrawIndexOf(layer), r->sortingOrder(), r->creationIndex(), r});
        }
        // Creation order breaks ties, because std::sort does not keep equal items in their order
        // and overlapping sprites could otherwise swap.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            return std::tie(a.layer, a.order, a.created) < std::tie(b.layer, b.order, b.created);
        });
        // What an opaque layer over the whole view covers is never seen: start from the last such layer.
        std::size_t first = items.size();
        while (first > 0 && !items[first - 1].renderer->CoversView(view)) --first;
        if (first > 0) {
            --first;
            list.backgroundHidden = true;
        }
        for (std::size_t i = first; i < items.size(); ++i) items[i].renderer->Submit(list, view);
        SubmitDebugLines(list, view);
    }
    // Emptied even without a camera, so lines that could not be shown do not turn up in a later
    // frame.
    debugLines_.clear();
    // Indexed rather than iterated, since a callback that adds or removes overlays may move the
    // vector's storage.
    for (std::size_t i = 0; i < overlays_.size(); ++i) {
        Overlay fn = overlays_[i].fn;  // an overlay may remove itself
        fn(list, screen_);
    }

    if (backend_) {
        backend_->Draw(list);
        stats_ = backend_->stats();
    }
    // Keeps this frame for CaptureFrame and hands the older list's storage to the next Render.
    // This happens without a backend too, so an unseen frame can still be captured.
    std::swap(last_, next_);
    ++framesDrawn_;
    if (attached_) attached_->EndFrame();
}

bool RenderSystem::CaptureFrame(Pixels& out) {
    if (framesDrawn_ == 0) {
        Log::Error("no frame has been drawn yet");
        return false;
    }
    // A backend that cannot read its pixels back, or none at all, leads to redrawing last_ on a
    // temporary software canvas of the same size. The stats then describe that redraw.
    if (backend_ && backend_->Capture(out)) return true;
    std::string error;
    auto canvas = MakeSoftwareBackend(last_.outputWidth, last_.outputHeight, error);
    if (!canvas) {
        Log::Error(error);
        return false;
    }
    canvas->Draw(last_);
    stats_ = canvas->stats();
    return canvas->Capture(out);
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    Pixels pixels;
    if (!CaptureFrame(pixels)) {
        Log::Error("screenshot '" + path + "' not written");
        return false;
    }
    std::string error;
    if (!SavePng(pixels, path, error)) {
        Log::Error(error);
        return false;
    }
    return true;
}

}  // namespace engine
