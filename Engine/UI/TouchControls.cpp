#include "Engine/UI/TouchControls.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/TouchButton.h"
#include "Engine/UI/TouchDPad.h"
#include "Engine/UI/UISystem.h"

ENGINE_REGISTER_COMPONENT(engine::TouchControls, "TouchControls")

namespace engine {

namespace {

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
    root->AddComponent<RectTransform>();
    auto* controls = root->AddComponent<TouchControls>();

    MakeControl(world, root, "DPad", {0, 0}, {60, 60}, {260, 260})->AddComponent<TouchDPad>();
    struct Spec {
        const char* name;
        const char* label;
        Vec2 position;
    };
    for (const Spec& s : {Spec{"Jump", "A", {-60, 60}}, Spec{"Attack", "B", {-240, 60}},
                          Spec{"PowerUp", "C", {-60, 240}}, Spec{"StoreButton", "$", {-60, 420}}}) {
        Object* o = MakeControl(world, root, s.name, {1, 0}, s.position, {150, 150});
        o->AddComponent<TouchButton>()->SetButtonName(s.name);
        AddLabel(world, o, s.label);
    }
    controls->SetControlShown("StoreButton", false);  // shown near a merchant only
    if (!shown) controls->Hide();
    return controls;
}

void TouchControls::Show() {
    shown_ = true;
    SetCanvasShown(true);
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

Vec2 TouchControls::direction() const {
    if (!shown_ || !isActiveAndEnabled()) return {};
    for (TouchDPad* p : Pads())
        if (p->axisName() == "DPad") return p->direction();
    return {};
}

bool TouchControls::ButtonHeld(std::string_view name) const {
    if (!shown_ || !isActiveAndEnabled()) return false;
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
    for (TouchButton* b : Buttons()) out.SetButton(b->buttonName(), out.Button(b->buttonName()) || b->held());
}

void TouchControls::Attach() {
    if (source_) return;
    source_ = &world().GetSystem<Input>().AddSource(std::make_unique<TouchSource>(*this));
}

void TouchControls::Detach() {
    if (!source_) return;
    if (Input* input = world().FindSystem<Input>()) input->RemoveSource(*source_);
    source_ = nullptr;
}

void TouchControls::SetCanvasShown(bool on) {
    if (Canvas* c = GetComponent<Canvas>()) c->SetEnabled(on);
}

void TouchControls::Awake() { world().GetSystem<UISystem>(); }

void TouchControls::OnEnable() {
    SetCanvasShown(shown_);
    if (shown_) Attach();
}

void TouchControls::OnDisable() { Detach(); }

void TouchControls::Fields(FieldVisitor& f) { f("shown", shown_); }

}  // namespace engine
