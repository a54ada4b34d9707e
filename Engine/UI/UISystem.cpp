/*
 * Connects the window, the canvases and the game's buttons. Pointer events are queued by the SDL
 * hook or the injection calls, and UpdatePointers hands them to the widget that was pressed, which
 * keeps the gesture until release. Drawing and hit tests share Collect, which lays out the active
 * root canvases back to front, so what is drawn last is hit first. Button clicks wait in clicks_
 * until SwapScenes, which runs them and then moves the focus from the input axes. Widgets are held
 * through handles, since game code may remove them between frames.
 */
#include "Engine/UI/UISystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/SdlEvents.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"

namespace engine {

struct UISystem::Item {
    Graphic* graphic;
    UIRect pixels;
    float alpha;
    bool raycast;
    float pixelsPerUnit;
    bool overBars;
};

UISystem::UISystem(World& world) : world_(world), render_(world.GetSystem<RenderSystem>()) {
    // Dialogs cover the HUD, the loading screen covers everything.
    render_.sortingLayers().Add("DialogUI");
    render_.sortingLayers().Add("LoadingScreen");
    overlay_ = render_.AddOverlay([this](DrawList& list, const ScreenFit&) { DrawOverlay(list); });
}

UISystem::~UISystem() {
    // The render system may already be gone (systems go in creation order), so the overlay is left to it.
    if (hookedWindow_) {
        // Both hooks capture this object, so they have to go before it does. A window that closed
        // earlier has already cleared hookedWindow_.
        RemoveSdlEventHook(*hookedWindow_, sdlHook_);
        hookedWindow_->RemoveCloseHook(closeHook_);
    }
}

const ScreenFit& UISystem::screen() const { return render_.screen(); }

// --- pointers ---------------------------------------------------------------------

void UISystem::InjectPointerDown(int pointerId, Vec2 position) {
    // Only queued: no widget hears of it until UpdatePointers runs.
    queued_.push_back({PointerEventIn::Down, pointerId, position});
}

void UISystem::InjectPointerMove(int pointerId, Vec2 position) {
    // Only the latest position of a run of moves matters.
    if (!queued_.empty() && queued_.back().kind == PointerEventIn::Move && queued_.back().id == pointerId)
        queued_.back().position = position;
    else
        queued_.push_back({PointerEventIn::Move, pointerId, position});
}

void UISystem::InjectPointerUp(int pointerId, Vec2 position) {
    queued_.push_back({PointerEventIn::Up, pointerId, position});
}

bool UISystem::PointerHeld(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.held;
    return false;
}

// Finds the pointer's record or adds one. A new id may move the vector, so the reference is good
// only until the next call; the once-a-frame guard in UpdatePointers keeps a handler from causing
// such a call in mid-loop.
UISystem::Pointer& UISystem::PointerFor(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({id, {}, false, {}});
    return pointers_.back();
}

void UISystem::HookWindow() {
    // The render system's window comes first, and the current one stands in when it has none. This
    // is asked every frame, so a changed window is picked up and the old one's hooks are removed.
    Window* w = render_.window() ? render_.window() : Window::current();
    if (w == hookedWindow_) return;
    if (hookedWindow_) {
        RemoveSdlEventHook(*hookedWindow_, sdlHook_);
        hookedWindow_->RemoveCloseHook(closeHook_);
        hookedWindow_ = nullptr;
    }
    if (!w) return;
    hookedWindow_ = w;
    sdlHook_ = AddSdlEventHook(*w, [this, w](const SDL_Event& e) {
        // Window points to output pixels (they differ on high-density displays).
        int ww = 0, wh = 0;
        SDL_GetWindowSize(NativeWindow(*w), &ww, &wh);
        // A window 800 points wide with 1600 output pixels gives 2, so a click at x 100 lands on
        // pixel 200. A window size of 0 falls back to 1.
        const float sx = ww > 0 ? float(render_.screen().outputWidth()) / float(ww) : 1;
        const float sy = wh > 0 ? float(render_.screen().outputHeight()) / float(wh) : 1;
        const float ow = float(render_.screen().outputWidth()), oh = float(render_.screen().outputHeight());
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches also arrive as mouse events; the finger events below carry them.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    InjectPointerDown(kMousePointer, {e.button.x * sx, e.button.y * sy});
                else
                    InjectPointerUp(kMousePointer, {e.button.x * sx, e.button.y * sy});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                InjectPointerMove(kMousePointer, {e.motion.x * sx, e.motion.y * sy});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger ids are only unique while down; fold them into our small non-negative ids.
                const int id = static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
                // SDL gives finger positions as fractions of the window, so they are scaled by the
                // whole output size and not by sx and sy.
                const Vec2 at{e.tfinger.x * ow, e.tfinger.y * oh};
                if (e.type == SDL_FINGERDOWN)
                    InjectPointerDown(id, at);
                else if (e.type == SDL_FINGERUP)
                    InjectPointerUp(id, at);
                else
                    InjectPointerMove(id, at);
                break;
            }
            default:
                break;
        }
    });
    // Runs as the window closes. Clearing the pointer keeps HookWindow and the destructor from
    // touching a window that is gone.
    closeHook_ = w->AddCloseHook([this] {
        hookedWindow_ = nullptr;
        sdlHook_ = closeHook_ = -1;
    });
}

void UISystem::UpdatePointers() {
    const std::uint64_t frame = world_.time().frameCount;
    // The touch layer and PollInput may both call in one frame, and only the first call does the
    // work. The starting value of all ones lets frame 0 through.
    if (pointersFrame_ == frame) return;
    pointersFrame_ = frame;
    HookWindow();
    // Pumping here fills queued_ through the hook before it is read below, so this frame's input
    // isn't left for the next one.
    if (hookedWindow_ && !hookedWindow_->pumpedThisFrame()) hookedWindow_->PumpEvents();

    std::vector<PointerEventIn> events;
    // Swapped out first: an event that a handler injects goes into the emptied queue for the next
    // frame and doesn't change the vector being walked.
    events.swap(queued_);
    for (const PointerEventIn& ev : events) {
        Pointer& p = PointerFor(ev.id);
        p.position = ev.position;
        const PointerEvent pe{ev.id, ev.position};
        Component* h = p.handler.get();
        if (h && !h->isActiveAndEnabled()) {
            // Hidden or disabled mid-press: the gesture ends here.
            dynamic_cast<IPointerHandler*>(h)->OnPointerCancel(ev.id);
            p.handler.Reset();
            h = nullptr;
        }
        switch (ev.kind) {
            case PointerEventIn::Down:
                if (p.held) break;  // a second press without a release: keep the first
                p.held = true;
                // The handler may be null. A press on empty ground still counts as held, but its
                // moves and release then go to nobody, even if they pass over a widget.
                h = HandlerAt(ev.position);
                p.handler.Reset(h);
                if (h) dynamic_cast<IPointerHandler*>(h)->OnPointerDown(pe);
                break;
            case PointerEventIn::Move:
                if (p.held && h) dynamic_cast<IPointerHandler*>(h)->OnPointerDrag(pe);
                break;
            case PointerEventIn::Up:
                if (!p.held) break;
                // The record is cleared before the callback, so PointerHeld already says false
                // inside OnPointerUp. The second argument is true only if the handler under the
                // release point is the one that was pressed.
                p.held = false;
                p.handler.Reset();
                if (h) dynamic_cast<IPointerHandler*>(h)->OnPointerUp(pe, HandlerAt(ev.position) == h);
                break;
        }
    }
}

// Climbs from the graphic that was hit to the nearest object with an active handler, so a press on
// a label inside a button reaches the button. Only the topmost graphic is tried: if nothing above
// it handles pointers, whatever lies behind gets no press.
Component* UISystem::HandlerAt(Vec2 pixel) {
    Graphic* g = Raycast(pixel);
    if (!g) return nullptr;
    for (Object* o = &g->gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<IPointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

// --- canvases ---------------------------------------------------------------------

std::vector<Canvas*> UISystem::CanvasesInDrawOrder() {
    struct Key {
        int layer, order;
        std::uint64_t created;
        Canvas* canvas;
    };
    std::vector<Key> keys;
    const SortingLayers& layers = render_.sortingLayers();
    for (Canvas* c : world_.FindAll<Canvas>()) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        const std::string& layer = c->sortingLayerName();
        // Canvases are listed several times a frame, so each unknown name is remembered and
        // reported only once.
        if (layers.IndexOf(layer) < 0 &&
            std::find(reportedLayers_.begin(), reportedLayers_.end(), layer) == reportedLayers_.end()) {
            reportedLayers_.push_back(layer);
            Log::Error("'" + c->gameObject().path() + "' Canvas: unknown drawing layer '" + layer +
                       "'; drawn as Default");
        }
        keys.push_back({layers.DrawIndexOf(c->sortingLayerName()), c->sortingOrder(), c->creationIndex(), c});
    }
    // Layer first, then the canvas's order within it. The creation index settles ties, as
    // std::sort alone could swap equal canvases from one call to the next.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return std::tie(a.layer, a.order, a.created) < std::tie(b.layer, b.order, b.created);
    });
    std::vector<Canvas*> out;
    for (const Key& k : keys) out.push_back(k.canvas);
    return out;
}

namespace {

void Walk(Object& o, const UIRect& parentRect, float alpha, bool raycast, bool isRoot, const UIRect& rootRect,
          const CanvasMapping& mapping, std::vector<UISystem::Item>& out);

}  // namespace

// Fills the list in draw order, for both DrawOverlay and Raycast. It is laid out afresh on each
// call, so hits follow a widget that has moved since the last drawing.
void UISystem::Collect(std::vector<Item>& out) {
    for (Canvas* c : CanvasesInDrawOrder()) {
        const CanvasMapping mapping = c->mapping();
        if (!mapping.valid) continue;
        const UIRect root = c->rootRect();
        // Marks where this canvas's items begin, so that overBars is set on them and not on those
        // of the canvases before it.
        const std::size_t first = out.size();
        Walk(c->gameObject(), root, 1, true, true, root, mapping, out);
        if (c->coversOutput())
            for (std::size_t i = first; i < out.size(); ++i) out[i].overBars = true;
    }
}

namespace {

// Lays out one object and then its children, depth first, so children come after their parent and
// later siblings after earlier ones. An inactive or doomed object takes its whole subtree out.
// Alpha and raycast are passed by value, so what a group changes reaches its descendants but not
// its siblings.
void Walk(Object& o, const UIRect& parentRect, float alpha, bool raycast, bool isRoot, const UIRect& rootRect,
          const CanvasMapping& mapping, std::vector<UISystem::Item>& out) {
    if (!o.activeInHierarchy() || o.markedForRemoval()) return;
    RectTransform* rt = o.GetComponent<RectTransform>();
    UIRect r = parentRect;  // a plain object passes its parent's rect through
    if (isRoot)
        r = rootRect;
    else if (rt)
        r = rt->Layout(parentRect);
    // Alphas multiply down the tree: a group of 0.5 inside another of 0.5 gives 0.25, or 0.5 if it
    // ignores its parents. Raycasts blocked higher up stay blocked until a group that ignores its
    // parents lets them in again.
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
        raycast = (g->ignoreParentGroups() || raycast) && g->blocksRaycasts();
    }
    // Graphics on an object without a RectTransform are left out unless it is the canvas root; its
    // children are still visited.
    if (rt || isRoot) {
        const UIRect pixels = mapping.ToPixel(r);
        for (Graphic* g : o.GetComponents<Graphic>())
            if (g->isActiveAndEnabled()) out.push_back({g, pixels, alpha, raycast, mapping.scale.y, false});
    }
    for (Transform* child : o.transform().children())
        Walk(child->gameObject(), r, alpha, raycast, false, rootRect, mapping, out);
}

}  // namespace

Graphic* UISystem::Raycast(Vec2 pixel) {
    std::vector<Item> items;
    Collect(items);
    // Backwards through the draw order, so the topmost graphic wins. Alpha isn't looked at: a
    // graphic too faded to be drawn can still catch the pointer.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->raycast && it->graphic->raycastTarget() && it->pixels.Contains(pixel)) return it->graphic;
    return nullptr;
}

void UISystem::DrawOverlay(DrawList& list) {
    // Before anything is drawn, so that a button's change of look shows in this same frame.
    for (Button* b : world_.FindAll<Button>()) b->ApplyTransition();
    std::vector<Item> items;
    Collect(items);
    for (const Item& i : items) {
        if (i.alpha <= 0) continue;
        // A graphic may add several commands or none, so the ones to mark are those from this
        // count on.
        const std::size_t first = list.commands.size();
        i.graphic->Draw(UIDrawContext{list, i.pixels, i.alpha, i.pixelsPerUnit});
        if (i.overBars)
            for (std::size_t c = first; c < list.commands.size(); ++c) list.commands[c].overBars = true;
    }
}

// --- focus --------------------------------------------------------------------------

void UISystem::SetFocus(Button* button) { focused_.Reset(button); }

// Kept as a handle: a button removed before the clicks run is skipped.
void UISystem::QueueClick(Button& button) { clicks_.emplace_back(&button); }

std::vector<Button*> UISystem::NavigableButtons() {
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder();
    // From the top canvas down, stopping at the first with usable buttons. While a dialog has
    // some, the focus can't move to the HUD beneath it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Button*> out;
        for (Button* b : (*it)->gameObject().GetComponentsInChildren<Button>())
            if (b->IsInteractable() && b->GetComponent<RectTransform>()) out.push_back(b);
        if (!out.empty()) return out;
    }
    return {};
}

void UISystem::MoveFocus(Vec2 direction) {
    const std::vector<Button*> nav = NavigableButtons();
    if (nav.empty()) return;
    Button* from = focused();
    // With no focus, or with it on a button that can't be used now, the first step only picks the
    // first button and ignores the direction.
    if (!from || std::find(nav.begin(), nav.end(), from) == nav.end()) {
        SetFocus(nav.front());
        return;
    }
    // The nearest button ahead, favouring those straight along the direction.
    const Vec2 at = from->GetComponent<RectTransform>()->pixelRect().center();
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : nav) {
        if (b == from) continue;
        const Vec2 v = b->GetComponent<RectTransform>()->pixelRect().center() - at;
        const float along = Vec2::Dot(v, direction);
        // Leaves out buttons behind the current one or level with it, and keeps the division below
        // away from zero.
        if (along <= 1e-3f) continue;
        // Squared distance over the part along the direction. A button 100 pixels straight ahead
        // scores 10000 / 100 = 100; one as far away but 60 ahead and 80 aside scores 10000 / 60,
        // about 167, and loses.
        const float score = v.SqrLength() / along;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) SetFocus(best);
}

void UISystem::Navigate() {
    Input* input = world_.FindSystem<Input>();
    if (!input) return;
    const Vec2 axes{input->GetAxis("Horizontal"), input->GetAxis("Vertical")};
    // A held direction moves the focus once; it has to come back before it moves again.
    auto edge = [](float now, float before) {
        // Going from 0.2 to 0.6 gives 1, and staying at 0.6 gives 0. A jump from -1 to 1 between
        // two frames gives 0 too, as the axis was never seen below 0.5.
        return std::fabs(now) >= 0.5f && std::fabs(before) < 0.5f ? (now > 0 ? 1.0f : -1.0f) : 0.0f;
    };
    const Vec2 step{edge(axes.x, lastNavigation_.x), edge(axes.y, lastNavigation_.y)};
    lastNavigation_ = axes;
    if (step.x != 0 || step.y != 0) MoveFocus({step.x, -step.y});  // up is towards smaller pixel rows

    if (input->GetButtonDown("Submit")) {
        const std::vector<Button*> nav = NavigableButtons();
        // Submit clicks only a focused button that can be used now. Otherwise the press just
        // places the focus, and a second one clicks.
        Button* f = focused();
        if (f && std::find(nav.begin(), nav.end(), f) != nav.end())
            f->Click();
        else if (!nav.empty())
            SetFocus(nav.front());
    }
}

void UISystem::PollInput(World&) { UpdatePointers(); }

void UISystem::SwapScenes(World&) {
    // Swapped out before the clicks run, since a click runs game code that may queue another; that
    // one waits for the next frame.
    std::vector<Handle<Button>> clicks;
    clicks.swap(clicks_);
    for (const Handle<Button>& h : clicks)
        if (Button* b = h.get()) b->Click();
    Navigate();
}

}  // namespace engine
