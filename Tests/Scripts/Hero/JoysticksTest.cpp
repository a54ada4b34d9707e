// The touch layout: the template's controls under the names the hero reads, the store swap, and
// hiding as destroying with showing as copying the template again.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Input/Input.h"
#include "Engine/Serialization/Document.h"
#include "Engine/Serialization/DocumentBuilder.h"
#include "Engine/UI/TouchControls.h"
#include "Scripts/Hero/JoysticksUIController.h"
#include "Tests/Engine/UITestSupport.h"

using namespace uitest;

namespace {

// Drives the touch layout through the real input path: a test injects a pointer at a control's
// pixel centre, steps the world, and reads the result from Input under the control's name.
// Controls() asks the static instance, so after a hide it gives the layout that is current by
// then. Injected pointers and destroyed objects take effect in the next Step, so checks on either
// come after one. The last tests count the live layouts in the world to show that hiding, showing
// and loading leave the right number behind.
struct Layout : Scene {
    Input& input = world.GetSystem<Input>();

    // EXPECT only records the failure, so a test asserts the returned pointer before it uses it.
    JoysticksUIController* Controls() {
        JoysticksUIController* c = JoysticksUIController::instance();
        EXPECT_NE(c, nullptr);
        return c;
    }
    // Searches the current layout on each call. A missing control fails with its name and gives
    // {0, 0}, so the test reports it instead of following a null pointer.
    Vec2 CentreOf(const std::string& control) {
        Transform* t = Controls()->transform().Find(control);
        EXPECT_NE(t, nullptr) << control;
        return t ? t->gameObject().GetComponent<RectTransform>()->pixelRect().center() : Vec2{};
    }
    // A finger down at `at` for the next frame.
    void Press(Vec2 at) {
        // Press and Release share pointer id 1, so they are the same finger. A test that needs a
        // second finger injects id 2 itself.
        ui.InjectPointerDown(1, at);
        world.Step();
    }
    void Release(Vec2 at) {
        ui.InjectPointerUp(1, at);
        world.Step();
    }
    // Counts the engine component, not the hero's controller, so a stock layout without that
    // controller would be counted too.
    std::size_t LiveLayouts() { return world.FindAll<engine::TouchControls>().size(); }
};

std::vector<std::string> Names(const std::vector<Handle<Object>>& objects) {
    std::vector<std::string> out;
    for (auto& o : objects) out.push_back(o ? o->name() : "<none>");
    return out;
}

}  // namespace

TEST(Joysticks, TemplateControlsReportTheNamesTheHeroReads) {
    Layout s;
    JoysticksUIController* controls = s.Controls();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(Names(controls->buttonsGame), (std::vector<std::string>{"DPad", "Jump", "Attack", "PowerUp"}));
    ASSERT_TRUE(controls->buttonStore);
    EXPECT_EQ(controls->buttonStore->name(), "StoreButton");
    EXPECT_FALSE(controls->buttonStore->activeSelf()) << "shown near a merchant only";
    EXPECT_TRUE(controls->gameObject().persistent());
    EXPECT_EQ(controls->transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(s.LiveLayouts(), 1u) << "the authored layout, no stock one beside it";

    // One finger takes the buttons in turn, and each must read as up again before the next is
    // tried.
    for (const char* button : {"Jump", "Attack", "PowerUp"}) {
        const Vec2 at = s.CentreOf(button);
        s.Press(at);
        EXPECT_TRUE(s.input.GetButton(button)) << button;
        s.Release(at);
        EXPECT_FALSE(s.input.GetButton(button)) << button;
    }
    // The pad's right edge pushes fully right.
    const Transform* pad = controls->transform().Find("DPad");
    ASSERT_NE(pad, nullptr);
    const UIRect r = pad->gameObject().GetComponent<RectTransform>()->pixelRect();
    // One pixel inside the edge, so the point still hits the pad: with a centre at 200 and a width
    // of 100, x is 249. The centre's height keeps the y axis at zero.
    s.Press({r.center().x + r.width / 2 - 1, r.center().y});
    EXPECT_GT(s.input.GetAxisPair("DPad").x, 0.9f);
    EXPECT_NEAR(s.input.GetAxisPair("DPad").y, 0, 1e-3f);
}

TEST(Joysticks, StoreSwapReplacesTheGameButtonsAndBack) {
    Layout s;
    JoysticksUIController* controls = s.Controls();
    ASSERT_NE(controls, nullptr);
    // Both centres are read before the swap, so the second finger can later land where Jump was.
    const Vec2 store = s.CentreOf("StoreButton");
    const Vec2 jump = s.CentreOf("Jump");
    auto* touch = controls->GetComponent<engine::TouchControls>();
    ASSERT_NE(touch, nullptr);

    controls->ShowStore();
    for (const char* name : {"DPad", "Jump", "Attack", "PowerUp"}) EXPECT_FALSE(touch->controlShown(name)) << name;
    EXPECT_TRUE(touch->controlShown("StoreButton"));
    // Two fingers go down in the same frame, one on the store button and one on the place of the
    // hidden Jump. Only the first may report.
    s.ui.InjectPointerDown(1, store);
    s.ui.InjectPointerDown(2, jump);
    s.world.Step();
    EXPECT_TRUE(s.input.GetButton("StoreButton"));
    EXPECT_FALSE(s.input.GetButton("Jump"));
    // Both fingers are lifted before the swap back, so none is held down when the game buttons
    // return.
    s.ui.InjectPointerUp(1, store);
    s.ui.InjectPointerUp(2, jump);
    s.world.Step();

    controls->HideStore();
    for (const char* name : {"DPad", "Jump", "Attack", "PowerUp"}) EXPECT_TRUE(touch->controlShown(name)) << name;
    EXPECT_FALSE(touch->controlShown("StoreButton"));

    // The pause button stays up beside the store's (a phone has no Escape).
    controls->ShowStore();
    EXPECT_TRUE(touch->controlShown("Pause"));
    s.Press(s.CentreOf("Pause"));
    // GetButtonDown holds for the frame of the press only, so it is read right after the one step
    // Press makes.
    EXPECT_TRUE(s.input.GetButtonDown("Pause"));
    s.Release(s.CentreOf("Pause"));
}

TEST(Joysticks, ShowingRightAfterHidingBringsAFreshLayoutAsAuthored) {
    Layout s;
    JoysticksUIController* first = s.Controls();
    ASSERT_NE(first, nullptr);
    // A handle reads as false once its object is destroyed, so the test can ask after the old
    // layout without touching a dead pointer.
    Handle<Object> firstObject = &first->gameObject();
    // Leaves the store swap on, so a copy that took over the old state would show the store button
    // and fail below.
    first->ShowStore();

    // The boss presentation ends in the frame it started: hide, then show at once.
    first->HideControls();
    // No step has run since the hide, so the current layout must already be another object while
    // the first still waits to be destroyed.
    JoysticksUIController* again = s.Controls();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first) << "the hidden layout is on its way out";
    again->ShowControls();
    s.world.Step();
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(s.LiveLayouts(), 1u);
    EXPECT_EQ(JoysticksUIController::instance(), again);
    EXPECT_FALSE(again->buttonStore->activeSelf()) << "the template's state, not the store swap";
    for (auto& button : again->buttonsGame) EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(again->gameObject().persistent());

    // Hidden and not asked for: none left.
    again->HideControls();
    s.world.Step();
    EXPECT_EQ(s.LiveLayouts(), 0u);
}

TEST(Joysticks, TheFirstLayoutStaysAndOneAFloorBringsRemovesItself) {
    Layout s;
    Document doc;
    std::string error;
    // The document holds the controller alone, without buttons, so the names found later must have
    // been added when it loaded.
    ASSERT_TRUE(ParseDocument(R"({ "objects": [ { "name": "FloorControls",
      "components": [ { "type": "JoysticksUIController" } ] } ] })",
                              "floor.json", doc, error))
        << error;

    // A floor's own layout, with none known yet, becomes the one and gets the stock controls.
    ASSERT_TRUE(LoadDocument(s.world, doc));
    JoysticksUIController* own = s.world.FindFirst<JoysticksUIController>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(JoysticksUIController::instance(), own);
    EXPECT_TRUE(own->gameObject().persistent());
    EXPECT_EQ(Names(own->buttonsGame), (std::vector<std::string>{"DPad", "Jump", "Attack", "PowerUp"}));
    EXPECT_TRUE(own->buttonStore);

    // The next floor brings another copy: it goes, the known one stays.
    ASSERT_TRUE(LoadDocument(s.world, doc));
    // The step lets the surplus copy's destruction finish before the controllers are counted.
    s.world.Step();
    EXPECT_EQ(s.world.FindAll<JoysticksUIController>().size(), 1u);
    EXPECT_EQ(JoysticksUIController::instance(), own);
    EXPECT_EQ(s.LiveLayouts(), 1u);
}
