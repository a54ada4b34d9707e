// The touch-controls layer: what the Input system reads from the pad and the
// buttons, with several fingers at once, and nothing while hidden or absent.
#include <gtest/gtest.h>

#include "Engine/Input/Input.h"
#include "Engine/UI/TouchButton.h"
#include "Engine/UI/TouchControls.h"
#include "Engine/UI/TouchDPad.h"
#include "Tests/Engine/UITestSupport.h"

using namespace uitest;

namespace {

struct TouchScene : Scene {
    Input& input = world.GetSystem<Input>();
    TouchControls* controls = nullptr;

    explicit TouchScene(bool shown = true) { controls = TouchControls::Create(world, shown); }

    UIRect RectOf(const std::string& control) const {
        // Hidden controls too: world lookups see only active objects.
        Transform* t = controls->transform().Find(control);
        EXPECT_NE(t, nullptr) << control;
        return t ? t->gameObject().GetComponent<RectTransform>()->pixelRect() : UIRect{};
    }
    Vec2 CentreOf(const std::string& control) const { return RectOf(control).center(); }
    // A point on the pad at (dx, dy) of its half-size from the centre, y up.
    Vec2 OnPad(float dx, float dy) const {
        const UIRect r = RectOf("DPad");
        return {r.center().x + dx * r.width / 2, r.center().y - dy * r.height / 2};
    }
};

void ExpectVec(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

}  // namespace

TEST(UITouchControls, HiddenOrAbsentReadsZeroAndFalse) {
    {
        TouchScene s(false);
        EXPECT_EQ(s.input.sourceCount(), 0u);
        s.ui.InjectPointerDown(1, s.OnPad(1, 0));
        s.ui.InjectPointerDown(2, s.CentreOf("Jump"));
        s.world.Step();
        ExpectVec(s.input.GetAxisPair("DPad"), {0, 0});
        EXPECT_FALSE(s.input.GetButton("Jump"));
        EXPECT_TRUE(s.Commands().empty()) << "hidden controls are not drawn";
    }
    {
        Scene s;  // no touch layer at all
        Input& input = s.world.GetSystem<Input>();
        s.world.Step();
        ExpectVec(input.GetAxisPair("DPad"), {0, 0});
        EXPECT_FALSE(input.GetButton("Attack"));
    }
}

TEST(UITouchControls, PadDragGivesTheDirection) {
    TouchScene s;
    EXPECT_EQ(s.input.sourceCount(), 1u);
    struct Step {
        Vec2 at;  // on the pad, in half-sizes from its centre
        Vec2 want;
    };
    const Step steps[] = {
        {{0.1f, 0.1f}, {0, 0}},        // the dead zone
        {{1, 0}, {1, 0}},              // right edge
        {{0, -0.5f}, {0, -0.5f}},      // half down
        {{-3, 0}, {-1, 0}},            // dragged far off the pad: still held, clamped
        {{0.6f, 0.8f}, {0.6f, 0.8f}},  // up and right
        {{3, 4}, {0.6f, 0.8f}},        // outside, clamped to length 1 in the same direction
    };
    s.ui.InjectPointerDown(5, s.OnPad(steps[0].at.x, steps[0].at.y));
    for (const Step& st : steps) {
        SCOPED_TRACE(testing::Message() << st.at.x << "," << st.at.y);
        s.ui.InjectPointerMove(5, s.OnPad(st.at.x, st.at.y));
        s.world.Step();
        ExpectVec(s.input.GetAxisPair("DPad"), st.want);
        EXPECT_NEAR(s.input.GetAxis("DPad.x"), st.want.x, 1e-4f);
    }
    s.ui.InjectPointerUp(5, s.OnPad(3, 4));
    s.world.Step();
    ExpectVec(s.input.GetAxisPair("DPad"), {0, 0});

    // The mouse drives it too.
    s.ui.InjectPointerDown(UISystem::kMousePointer, s.OnPad(0, 1));
    s.world.Step();
    ExpectVec(s.input.GetAxisPair("DPad"), {0, 1});
}

TEST(UITouchControls, ButtonsAreHeldWhileTheirFingerIsDown) {
    TouchScene s;
    s.ui.InjectPointerDown(1, s.CentreOf("Jump"));
    s.world.Step();
    EXPECT_TRUE(s.input.GetButtonDown("Jump"));
    EXPECT_TRUE(s.input.GetButton("Jump"));
    EXPECT_FALSE(s.input.GetButton("Attack"));
    // Sliding off does not let go; the pad takes a second finger meanwhile.
    s.ui.InjectPointerMove(1, {640, 100});
    s.ui.InjectPointerDown(2, s.OnPad(-1, 0));
    s.ui.InjectPointerDown(3, s.CentreOf("Attack"));
    s.world.Step();
    EXPECT_FALSE(s.input.GetButtonDown("Jump"));
    EXPECT_TRUE(s.input.GetButton("Jump"));
    EXPECT_TRUE(s.input.GetButtonDown("Attack"));
    ExpectVec(s.input.GetAxisPair("DPad"), {-1, 0});

    s.ui.InjectPointerUp(1, {640, 100});
    s.world.Step();
    EXPECT_TRUE(s.input.GetButtonUp("Jump"));
    EXPECT_TRUE(s.input.GetButton("Attack"));
    ExpectVec(s.input.GetAxisPair("DPad"), {-1, 0});
    // A finger that lands on the held pad does not take it over.
    s.ui.InjectPointerDown(4, s.OnPad(1, 0));
    s.world.Step();
    ExpectVec(s.input.GetAxisPair("DPad"), {-1, 0});
}

TEST(UITouchControls, StoreButtonIsShownOnlyWhenAsked) {
    TouchScene s;
    const Vec2 store = s.CentreOf("StoreButton");
    EXPECT_FALSE(s.controls->controlShown("StoreButton"));
    EXPECT_TRUE(s.controls->controlShown("Jump"));
    s.ui.InjectPointerDown(1, store);
    s.world.Step();
    EXPECT_FALSE(s.input.GetButton("StoreButton"));
    s.ui.InjectPointerUp(1, store);

    // Near a merchant: the store button replaces the game buttons.
    for (const char* name : {"Jump", "Attack", "PowerUp", "DPad"})
        EXPECT_TRUE(s.controls->SetControlShown(name, false));
    EXPECT_TRUE(s.controls->SetControlShown("StoreButton", true));
    EXPECT_FALSE(s.controls->SetControlShown("NoSuchControl", true));
    s.ui.InjectPointerDown(1, store);
    s.ui.InjectPointerDown(2, s.CentreOf("Jump"));
    s.world.Step();
    EXPECT_TRUE(s.input.GetButton("StoreButton"));
    EXPECT_FALSE(s.input.GetButton("Jump"));
}

TEST(UITouchControls, HidingReleasesEverythingAndShowingStartsFresh) {
    TouchScene s;
    s.ui.InjectPointerDown(1, s.CentreOf("Jump"));
    s.ui.InjectPointerDown(2, s.OnPad(1, 0));
    s.world.Step();
    ASSERT_TRUE(s.input.GetButton("Jump"));
    s.controls->Hide();
    EXPECT_EQ(s.input.sourceCount(), 0u);
    s.world.Step();
    EXPECT_FALSE(s.input.GetButton("Jump"));
    ExpectVec(s.input.GetAxisPair("DPad"), {0, 0});
    ExpectVec(s.controls->direction(), {0, 0});

    s.controls->Show();
    s.controls->Show();  // twice is once
    EXPECT_EQ(s.input.sourceCount(), 1u);
    s.world.Step();
    EXPECT_FALSE(s.input.GetButton("Jump")) << "the finger from before the hide holds nothing";
    EXPECT_FALSE(s.Commands().empty());

    // Removed: the Input system no longer hears from it.
    s.world.Destroy(&s.controls->gameObject());
    s.world.Step();
    EXPECT_EQ(s.input.sourceCount(), 0u);
    s.ui.InjectPointerDown(3, {1200, 650});
    s.world.Step();
    EXPECT_FALSE(s.input.GetButton("Jump"));
}
