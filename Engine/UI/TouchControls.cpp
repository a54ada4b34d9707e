/*
 * Builds a layer of on-screen controls and feeds their state to the Input system. While the layer
 * is attached, Input polls TouchSource, which calls Fill to bring the pointers up to date and copy
 * pads and buttons into the frame. A second hook gives the screen fit the rectangles to keep clear
 * of the picture. Attach and Detach manage both hooks, and they must follow `shown_` and the
 * component's enabled state together, which is why Show, Hide, OnEnable and OnDisable all go
 * through them.
 */
#include "Engine/UI/TouchControls.h"

#include <cmath>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/TouchButton.h"
#include "Engine/UI/TouchDPad.h"
#include "Engine/UI/TouchPlacement.h"
#include "Engine/UI/UISystem.h"

ENGINE_REGISTER_COMPONENT(engine::TouchControls, "TouchControls")

namespace engine {

namespace {

// The stock layout's sizes, in canvas units of 720 to the short side: a pad and buttons a
// thumb finds without looking, close to the corners.
constexpr float kMargin = 18;
constexpr float kPadSize = 172;
constexpr float kButtonSize = 100;
constexpr float kButtonGap = 14;

// The Input system owns its sources; this one only asks the controls, and reads nothing once they are gone.
class TouchSource final : public InputSource {
public:
    explicit TouchSource(TouchControls& controls) : controls_(&controls) {}
    void Poll(std::uint64_t, InputFrame& out) override {
        if (TouchControls* c = controls_.get()) c->Fill(out);
    }

private:
    Handle<TouchControls> controls_;
};

Object* MakeControl(World& world, Object* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    Object* o = world.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    // Anchor and pivot are the same point, so the position is the gap between matching corners:
    // anchor {1, 0} with {-18, 18} leaves 18 units free at the right and at the bottom.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    o->AddComponent<Image>()->SetColor({1, 1, 1, 0.3f});
    return o;
}

void AddLabel(World& world, Object* control, const std::string& label) {
    Object* o = world.CreateObject("Label", control);
    o->AddComponent<RectTransform>()->Stretch();
    auto* text = o->AddComponent<Text>();
    text->SetText(label);
    text->SetFontSize(28);
    text->SetAlignment(TextAlignH::Center, TextAlignV::Middle);
    text->SetRaycastTarget(false);  // the press belongs to the control
}

}  // namespace

TouchControls* TouchControls::Create(World& world, bool shown, std::string name) {
    Object* root = world.CreateObject(std::move(name));
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(100);  // over the HUD of the same layer
    canvas->SetArea(CanvasArea::Output);
    canvas->SetScaleBy(CanvasScaleBy::ShortSide);
    root->AddComponent<RectTransform>();
    // Added once the canvas is set up, because Attach reads the canvas's area and leaves out the
    // keep-clear hook unless it covers the output.
    auto* controls = root->AddComponent<TouchControls>();

    // Canvas units: 720 to the window's short side.
    MakeControl(world, root, "DPad", {0, 0}, {kMargin, kMargin}, {kPadSize, kPadSize})->AddComponent<TouchDPad>();
    struct Spec {
        const char* name;
        const char* label;
        Vec2 anchor;
        Vec2 position;
        Vec2 size;
    };
    const Vec2 button{kButtonSize, kButtonSize};
    // With a step of 114 the row's right edges lie at -18, -132 and -246 from the right side.
    const float step = kButtonSize + kButtonGap;
    // Second places for a wide window: the buttons up the right edge, Pause in the top-left corner.
    for (const Spec& s : {Spec{"Jump", "A", {1, 0}, {-kMargin, kMargin}, button},
                          Spec{"Attack", "B", {1, 0}, {-kMargin - step, kMargin}, button},
                          Spec{"PowerUp", "C", {1, 0}, {-kMargin - 2 * step, kMargin}, button},
                          Spec{"StoreButton", "$", {1, 0}, {-kMargin, kMargin}, button},
                          Spec{"Pause", "II", {0.5f, 0}, {0, kMargin}, {80, 64}}}) {
        Object* o = MakeControl(world, root, s.name, s.anchor, s.position, s.size);
        o->AddComponent<TouchButton>()->SetButtonName(s.name);
        AddLabel(world, o, s.label);
        const std::string name = s.name;
        // StoreButton shares Jump's place, and Jump's second offset equals its first, so it needs
        // no placement. `place` is null for it and must not be used under that name.
        auto* place = name == "StoreButton" ? nullptr : o->AddComponent<TouchPlacement>();
        if (name == "Jump") place->anchoredPosition = {-kMargin, kMargin};
        if (name == "Attack") place->anchoredPosition = {-kMargin, kMargin + step};
        if (name == "PowerUp") place->anchoredPosition = {-kMargin, kMargin + 2 * step};
        if (name == "Pause") {
            place->anchor = {0, 1};
            place->anchoredPosition = {kMargin, -kMargin};
        }
    }
    controls->SetControlShown("StoreButton", false);  // shown near a merchant only
    // `shown_` starts true, so hiding comes last and also detaches a layer that has already been
    // attached.
    if (!shown) controls->Hide();
    return controls;
}

namespace {

// Rounds outwards so that a fractional rectangle is wholly covered: x 10.4 with width 20.2 ends at
// 30.6 and becomes x 10 with width 21.
std::vector<RectInt> OutwardPixels(const std::vector<UIRect>& rects) {
    std::vector<RectInt> out;
    for (const UIRect& r : rects) {
        const int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
        out.push_back({x0, y0, int(std::ceil(r.x + r.width)) - x0, int(std::ceil(r.y + r.height)) - y0});
    }
    return out;
}

}  // namespace

bool TouchControls::Arrange(const ScreenFit& screen) {
    const std::vector<TouchPlacement*> places = gameObject().GetComponentsInChildren<TouchPlacement>(true);
    if (places.empty()) return false;
    // Measures an arrangement by really applying it, so each call moves the controls.
    auto pictureWidth = [&](bool second) {
        for (TouchPlacement* p : places) p->Use(second);
        return screen.FitBeside(screen.outputWidth(), screen.outputHeight(), OutwardPixels(ControlRects(screen))).w;
    };
    const int authored = pictureWidth(false);
    // The second places win only when strictly wider, so a tie keeps the first ones. They were
    // applied last and can simply stay; otherwise every control has to be moved back.
    if (pictureWidth(true) > authored) return true;
    for (TouchPlacement* p : places) p->Use(false);
    return false;
}

// Passing true takes in inactive objects as well, unlike Pads and Buttons, so hiding one control
// leaves the result as it was.
std::vector<UIRect> TouchControls::ControlRects(const ScreenFit& screen) const {
    std::vector<UIRect> out;
    for (const TouchDPad* p : gameObject().GetComponentsInChildren<TouchDPad>(true))
        if (const RectTransform* rt = p->GetComponent<RectTransform>()) out.push_back(rt->PixelRectOn(screen));
    for (const TouchButton* b : gameObject().GetComponentsInChildren<TouchButton>(true))
        if (const RectTransform* rt = b->GetComponent<RectTransform>()) out.push_back(rt->PixelRectOn(screen));
    return out;
}

void TouchControls::Show() {
    shown_ = true;
    SetCanvasShown(true);
    // On a disabled component only the flag and the canvas change; OnEnable attaches later.
    if (isActiveAndEnabled()) Attach();
}

void TouchControls::Hide() {
    shown_ = false;
    SetCanvasShown(false);
    Detach();
    // A finger still down must not resume holding a control when the layer comes back.
    for (TouchDPad* p : gameObject().GetComponentsInChildren<TouchDPad>(true)) p->OnDisable();
    for (TouchButton* b : gameObject().GetComponentsInChildren<TouchButton>(true)) b->OnDisable();
}

// Buttons are searched before pads and only the first match changes; false means no control has
// the name. Inactive ones are searched too, or a hidden control could not be shown again.
bool TouchControls::SetControlShown(std::string_view name, bool shown) {
    for (TouchButton* b : gameObject().GetComponentsInChildren<TouchButton>(true))
        if (b->buttonName() == name) {
            b->gameObject().SetActive(shown);
            return true;
        }
    for (TouchDPad* p : gameObject().GetComponentsInChildren<TouchDPad>(true))
        if (p->axisName() == name) {
            p->gameObject().SetActive(shown);
            return true;
        }
    return false;
}

// Answers for the control's object and its parents. Hide only disables the canvas component, so it
// does not change this result.
bool TouchControls::controlShown(std::string_view name) const {
    for (TouchButton* b : gameObject().GetComponentsInChildren<TouchButton>(true))
        if (b->buttonName() == name) return b->gameObject().activeInHierarchy();
    for (TouchDPad* p : gameObject().GetComponentsInChildren<TouchDPad>(true))
        if (p->axisName() == name) return p->gameObject().activeInHierarchy();
    return false;
}

std::vector<TouchDPad*> TouchControls::Pads() const {
    std::vector<TouchDPad*> out;
    for (TouchDPad* p : gameObject().GetComponentsInChildren<TouchDPad>())
        if (p->isActiveAndEnabled()) out.push_back(p);
    return out;
}

std::vector<TouchButton*> TouchControls::Buttons() const {
    std::vector<TouchButton*> out;
    for (TouchButton* b : gameObject().GetComponentsInChildren<TouchButton>())
        if (b->isActiveAndEnabled()) out.push_back(b);
    return out;
}

// Covers only the pad named "DPad", and reads its state as it stands, without updating the
// pointers as Fill does.
Vec2 TouchControls::direction() const {
    if (!shown_ || !isActiveAndEnabled()) return {};
    for (TouchDPad* p : Pads())
        if (p->axisName() == "DPad") return p->direction();
    return {};
}

bool TouchControls::ButtonHeld(std::string_view name) const {
    if (!shown_ || !isActiveAndEnabled()) return false;
    // Buttons may share a name, and one of them being held is enough.
    for (TouchButton* b : Buttons())
        if (b->buttonName() == name && b->held()) return true;
    return false;
}

void TouchControls::Fill(InputFrame& out) {
    if (!shown_ || !isActiveAndEnabled()) return;
    // The pointers of this frame first, whichever of Input and UI polls first.
    world().GetSystem<UISystem>().UpdatePointers();
    for (TouchDPad* p : Pads()) {
        const Vec2 d = p->direction();
        out.SetAxis(AxisPairX(p->axisName()), d.x);
        out.SetAxis(AxisPairY(p->axisName()), d.y);
    }
    // Combined with what the frame already has, so a button that is up does not release one of the
    // same name set earlier. The axes above are written outright.
    for (TouchButton* b : Buttons()) out.SetButton(b->buttonName(), out.Button(b->buttonName()) || b->held());
}

void TouchControls::Attach() {
    // Show and OnEnable can both get here, and a second source must not be added.
    if (source_) return;
    source_ = &world().GetSystem<Input>().AddSource(std::make_unique<TouchSource>(*this));
    const Canvas* canvas = GetComponent<Canvas>();
    // Laid out over the picture they would move with it: only controls over the whole output keep it clear.
    if (!keepPictureClear_ || !canvas || !canvas->coversOutput()) return;
    // The callback is kept by the screen fit and might be called after this component is gone, so
    // it goes through a handle and then adds nothing.
    Handle<TouchControls> self(this);
    keepClear_ = world().GetSystem<RenderSystem>().screen().AddKeepClear(
        [self](const ScreenFit& screen, std::vector<RectInt>& out) {
            TouchControls* c = self.get();
            if (!c) return;
            // Must come before the rectangles are read, since it may move the controls.
            c->Arrange(screen);
            for (const RectInt& r : OutwardPixels(c->ControlRects(screen))) out.push_back(r);
        });
}

// FindSystem may return null, in which case there is nothing to remove from. Both members are
// cleared, so a repeated call does nothing and Attach can run again.
void TouchControls::Detach() {
    if (keepClear_)
        if (RenderSystem* render = world().FindSystem<RenderSystem>()) render->screen().RemoveKeepClear(keepClear_);
    keepClear_ = 0;
    if (!source_) return;
    if (Input* input = world().FindSystem<Input>()) input->RemoveSource(*source_);
    source_ = nullptr;
}

void TouchControls::SetCanvasShown(bool on) {
    if (Canvas* c = GetComponent<Canvas>()) c->SetEnabled(on);
}

// The result is dropped: the call is there to have the UI system in place before Fill needs it.
void TouchControls::Awake() { world().GetSystem<UISystem>(); }

void TouchControls::OnEnable() {
    // Brings the canvas back in line with the flag, so a hidden layer stays hidden when it is
    // enabled again.
    SetCanvasShown(shown_);
    if (shown_) Attach();
}

void TouchControls::OnDisable() { Detach(); }

void TouchControls::Fields(FieldVisitor& f) {
    // Visiting changes only the flags: `shown_` is acted on in OnEnable, and `keepPictureClear_`
    // when Attach next adds the source.
    f("shown", shown_);
    f("keepPictureClear", keepPictureClear_);
}

}  // namespace engine
