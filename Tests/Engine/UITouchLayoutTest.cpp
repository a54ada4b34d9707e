// Where the touch controls sit and what they leave of the game picture: anchored to
// the window's corners, sized by its short side, and never over the picture, on
// landscape phones, a 16:9 window and a tablet.
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Render/ScreenFit.h"
#include "Engine/UI/TouchControls.h"
#include "Tests/Engine/UITestSupport.h"

using namespace uitest;

namespace {

bool Overlap(const RectInt& a, const UIRect& b) {
    // Rounded outwards by the fit; a shared edge is no overlap.
    return b.x + b.width > a.x + 0.5f && b.x < a.x + a.w - 0.5f && b.y + b.height > a.y + 0.5f &&
           b.y < a.y + a.h - 0.5f;
}

UIRect RectOf(const TouchControls& controls, const std::string& name) {
    Transform* t = controls.transform().Find(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? t->gameObject().GetComponent<RectTransform>()->pixelRect() : UIRect{};
}

}  // namespace

TEST(UITouchLayout, ControlsSitInTheCornersAndThePictureBesideThemAtEveryWindowShape) {
    struct Case {
        int w, h;
        float least;  // the picture's width at least this share of the plain fit's
        bool column;  // the buttons up the right edge (wide windows), else in a row
    };
    for (const Case& c : {Case{1280, 720, 0.82f, false}, Case{1200, 540, 0.99f, true}, Case{2400, 1080, 0.99f, true},
                          Case{2340, 1080, 0.97f, true}, Case{1024, 768, 0.96f, false}, Case{1280, 800, 0.82f, false},
                          Case{800, 480, 0.82f, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Scene s(c.w, c.h);
        TouchControls* controls = TouchControls::Create(s.world);
        s.world.Step();
        const ScreenFit& screen = s.render.screen();
        const RectInt vp = screen.viewport();
        ScreenFit plain;
        plain.Refit(c.w, c.h);

        // Still the authored shape, inside the window, and as large as promised.
        EXPECT_NEAR(float(vp.w) / float(vp.h), 16.0f / 9.0f, 0.01f);
        EXPECT_GE(vp.x, 0);
        EXPECT_GE(vp.y, 0);
        EXPECT_LE(vp.x + vp.w, c.w);
        EXPECT_LE(vp.y + vp.h, c.h);
        EXPECT_GE(float(vp.w), c.least * float(plain.viewport().w));

        const std::vector<UIRect> rects = controls->ControlRects(screen);
        EXPECT_EQ(rects.size(), 6u);  // pad, jump, attack, power-up, store, pause
        for (const UIRect& r : rects) {
            EXPECT_FALSE(Overlap(vp, r)) << "a control at " << r.x << "," << r.y << " over the picture";
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, c.w + 0.01f);
            EXPECT_LE(r.y + r.height, c.h + 0.01f);
        }
        // Thumb-sized by the short side, tucked into the bottom corners.
        const float unit = float(std::min(c.w, c.h)) / 720;
        const UIRect pad = RectOf(*controls, "DPad"), jump = RectOf(*controls, "Jump");
        EXPECT_NEAR(pad.width, 172 * unit, 0.5f);
        EXPECT_NEAR(jump.height, 100 * unit, 0.5f);
        EXPECT_NEAR(pad.x, 18 * unit, 0.5f);
        EXPECT_NEAR(c.h - (pad.y + pad.height), 18 * unit, 0.5f);
        EXPECT_NEAR(c.w - (jump.x + jump.width), 18 * unit, 0.5f);
        EXPECT_NEAR(c.h - (jump.y + jump.height), 18 * unit, 0.5f);
        // The store button takes Jump's place; the buttons go left of it in a row or up from it.
        EXPECT_EQ(RectOf(*controls, "StoreButton"), jump);
        const UIRect attack = RectOf(*controls, "Attack"), pause = RectOf(*controls, "Pause");
        if (c.column) {
            EXPECT_NEAR(attack.x, jump.x, 0.5f);
            EXPECT_LT(attack.y + attack.height, jump.y);
            EXPECT_NEAR(pause.x, 18 * unit, 0.5f);  // the top-left corner
            EXPECT_NEAR(pause.y, 18 * unit, 0.5f);
        } else {
            EXPECT_NEAR(attack.y, jump.y, 0.5f);
            EXPECT_LT(attack.x + attack.width, jump.x);
            EXPECT_NEAR(pause.center().x, c.w / 2.0f, 0.5f);  // the bottom's middle
        }
        // No control over another (the store button stands in for Jump).
        for (const char* a : {"DPad", "Jump", "Attack", "PowerUp", "Pause"})
            for (const char* b : {"DPad", "Jump", "Attack", "PowerUp", "Pause"}) {
                if (std::string(a) >= b) continue;
                const UIRect ra = RectOf(*controls, a), rb = RectOf(*controls, b);
                EXPECT_FALSE(ra.x < rb.x + rb.width && rb.x < ra.x + ra.width && ra.y < rb.y + rb.height &&
                             rb.y < ra.y + ra.height)
                    << a << " over " << b;
            }
    }
}

TEST(UITouchLayout, ThePictureIsWholeWithoutTheControlsAndStaysPutWhileButtonsSwap) {
    Scene s(1280, 720);
    TouchControls* controls = TouchControls::Create(s.world);
    s.world.Step();
    const RectInt beside = s.render.screen().viewport();
    EXPECT_LT(beside.w, 1280);

    controls->SetControlShown("StoreButton", true);  // near a merchant
    for (const char* name : {"DPad", "Jump", "Attack", "PowerUp"}) controls->SetControlShown(name, false);
    s.world.Step();
    EXPECT_EQ(s.render.screen().viewport(), beside);

    controls->Hide();
    s.world.Step();
    EXPECT_EQ(s.render.screen().viewport(), (RectInt{0, 0, 1280, 720}));
    controls->Show();
    s.world.Step();
    EXPECT_EQ(s.render.screen().viewport(), beside);

    s.world.Destroy(&controls->gameObject());
    s.world.Step();
    s.world.Step();
    EXPECT_EQ(s.render.screen().viewport(), (RectInt{0, 0, 1280, 720}));
}

TEST(UITouchLayout, ControlsOnThePictureLeaveItWhole) {
    // A template that lays its controls over the picture keeps the old overlay.
    Scene s(1280, 720);
    TouchControls* controls = TouchControls::Create(s.world);
    controls->GetComponent<Canvas>()->SetArea(CanvasArea::Picture);
    controls->Hide();
    controls->Show();
    s.world.Step();
    EXPECT_EQ(s.render.screen().viewport(), (RectInt{0, 0, 1280, 720}));
}

TEST(ScreenFitKeepClear, ThePictureTakesTheLargestFreeBoxNearestTheMiddle) {
    struct Case {
        const char* what;
        std::vector<RectInt> clear;
        RectInt want;
    };
    for (const Case& c : {
             Case{"nothing kept clear", {}, {0, 218, 1000, 563}},
             // Beside what is kept clear, in whole steps of 16x9.
             Case{"the left quarter", {{0, 0, 250, 1000}}, {250, 293, 736, 414}},
             Case{"a bottom band taller than the bar", {{0, 700, 1000, 300}}, {4, 142, 992, 558}},
             Case{"a corner square in the bar", {{0, 0, 100, 100}}, {4, 221, 992, 558}},
             Case{"a tall corner column", {{0, 0, 100, 1000}}, {100, 248, 896, 504}},
             Case{"everything: ignored", {{0, 0, 1000, 1000}}, {0, 218, 1000, 563}},
         }) {
        SCOPED_TRACE(c.what);
        ScreenFit fit;
        const int id = fit.AddKeepClear([&](const ScreenFit&, std::vector<RectInt>& out) {
            out.insert(out.end(), c.clear.begin(), c.clear.end());
        });
        fit.Refit(1000, 1000);
        EXPECT_EQ(fit.viewport(), c.want);
        fit.RemoveKeepClear(id);
        fit.Refit(1000, 1000);
        EXPECT_EQ(fit.viewport(), (RectInt{0, 218, 1000, 563}));
    }
}

TEST(UICanvasOutput, AnOutputCanvasCoversTheBarsAndScalesByTheShortSide) {
    Scene s(1024, 768);  // a 4:3 window: bars above and below the picture
    s.world.Step();
    Canvas* output = s.AddCanvas("Controls");
    output->SetArea(CanvasArea::Output);
    output->SetScaleBy(CanvasScaleBy::ShortSide);
    Canvas* picture = s.AddCanvas("HUD");
    s.AddImage(&output->gameObject(), "Corner", {0, 0}, {72, 36});
    s.AddImage(&picture->gameObject(), "Corner", {0, 0}, {72, 36});
    s.world.Step();

    const float unit = 768.0f / 720;
    EXPECT_NEAR(output->rootRect().width, 1024 / unit, 1e-3f);
    EXPECT_NEAR(output->rootRect().height, 720, 1e-3f);
    const UIRect onOutput = output->transform().Find("Corner")->gameObject().GetComponent<RectTransform>()->pixelRect();
    EXPECT_NEAR(onOutput.x, 0, 1e-3f);
    EXPECT_NEAR(onOutput.y + onOutput.height, 768, 1e-3f);
    EXPECT_NEAR(onOutput.width, 72 * unit, 1e-3f);
    const UIRect onPicture =
        picture->transform().Find("Corner")->gameObject().GetComponent<RectTransform>()->pixelRect();
    EXPECT_NEAR(onPicture.y + onPicture.height, 96 + 576, 1e-3f);  // the picture's bottom edge

    // Drawn unclipped over the bars, unlike the picture's own.
    std::vector<bool> overBars;
    for (const DrawCommand& cmd : s.Commands()) overBars.push_back(cmd.overBars);
    EXPECT_EQ(overBars, (std::vector<bool>{true, false}));
}
