// The main camera, viewport / world / screen conversions, and fitting the picture into the output.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"

using namespace rendertest;

namespace {

// Compares x and y only; the z of a converted point goes unchecked.
void ExpectNear(Vec3 got, Vec3 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

}  // namespace

TEST(Camera, MainIsTheFirstEnabledTaggedCameraElseTheFirstCamera) {
    World w;
    EXPECT_EQ(Camera::main(w), nullptr);
    auto* plain = w.CreateObject("plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(w), plain);
    // Created later, yet it wins: the tag counts before creation order, which decides between
    // cameras that are otherwise equal.
    auto* tagged = w.CreateObject("tagged")->AddComponent<Camera>();
    tagged->gameObject().SetTag("MainCamera");
    auto* tagged2 = w.CreateObject("tagged 2")->AddComponent<Camera>();
    tagged2->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(w), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(w), tagged2);
    // Deactivating the object rules its camera out just as disabling the component does, which
    // leaves the untagged one.
    tagged2->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(w), plain);
    // No step follows Destroy, so the result must change as soon as the object is marked.
    w.Destroy(&plain->gameObject());
    EXPECT_EQ(Camera::main(w), nullptr) << "a camera marked for removal is no longer the main one";
}

TEST(Camera, ViewportAndWorldConvertBothWays) {
    Scene s(1280, 720);
    s.camera->transform().SetPosition({3, 2, -10});
    s.camera->SetOrthographicSize(5);
    // The orthographic size is half the view's height, so the half width is about 8.89. With the
    // camera at (3, 2) the view runs from -5.89 to 11.89 in x and from -3 to 7 in y.
    const float halfW = 5 * 16.0f / 9.0f;
    EXPECT_NEAR(s.camera->aspect(), 16.0f / 9.0f, 1e-5f);
    struct Case {
        Vec3 viewport, world;
    };
    const Case cases[] = {
        {{0, 0, 0}, {3 - halfW, -3, 0}},
        {{1, 1, 0}, {3 + halfW, 7, 0}},
        {{0.5f, 0.5f, 0}, {3, 2, 0}},
        {{0.25f, 0.75f, 0}, {3 - halfW / 2, 4.5f, 0}},
        {{1.5f, -0.5f, 0}, {3 + 2 * halfW, -8, 0}},  // outside the picture extrapolates
    };
    for (const Case& c : cases) {
        ExpectNear(s.camera->ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(s.camera->WorldToViewportPoint(c.world), c.viewport);
    }
}

TEST(Camera, ScreenPointsSkipTheLetterboxBars) {
    // 200 x 90 output, 16:9 picture: 160 x 90 with 20-pixel bars left and right.
    Scene s(200, 90);
    s.world.Step();
    const RectInt vp = s.render.screen().viewport();
    EXPECT_EQ(vp, (RectInt{20, 0, 160, 90}));
    struct Case {
        Vec3 screen, world;
    };
    // 90 pixels show 9 units, so 10 pixels make one unit, counted from the picture's centre at
    // (100, 45): x = 10 gives (10 - 100) / 10 = -9.
    const Case cases[] = {
        {{20, 0, 0}, {-8, -4.5f, 0}},  // bottom-left corner of the picture
        {{100, 45, 0}, {0, 0, 0}},     // centre
        {{180, 90, 0}, {8, 4.5f, 0}},  // top-right corner
        {{10, 45, 0}, {-9, 0, 0}},     // inside the left bar: beyond the view
    };
    for (const Case& c : cases) {
        ExpectNear(s.camera->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(s.camera->WorldToScreenPoint(c.world), c.screen);
    }
    // The left bar comes off first: (60 - 20) / 160 = 0.25.
    ExpectNear(s.camera->ScreenToViewportPoint({60, 45, 0}), {0.25f, 0.5f, 0});
    ExpectNear(s.camera->ViewportToScreenPoint({0.25f, 0.5f, 0}), {60, 45, 0});
    EXPECT_NEAR(s.camera->aspect(), 160.0f / 90.0f, 1e-5f);
}

TEST(Camera, ScreenFitKeepsTheAspectAndCanScaleByWholeSteps) {
    struct Case {
        int designW, designH;
        bool integer;
        int outW, outH;
        RectInt viewport;
    };
    // 1000 x 700 holds 320 x 180 3.1 times across and 3.9 times down, so the step is 3, and the 40
    // and 160 spare pixels split into 20 and 80. At 300 x 200 the height is 300 x 9 / 16 = 168.75,
    // rounded to 169, and the 31 spare rows leave 15 on top.
    const Case cases[] = {
        {1280, 720, false, 1280, 720, {0, 0, 1280, 720}},    {1280, 720, false, 1920, 1080, {0, 0, 1920, 1080}},
        {1280, 720, false, 2000, 720, {360, 0, 1280, 720}},   // wide: bars left and right
        {1280, 720, false, 1600, 1600, {0, 350, 1600, 900}},  // tall: bars top and bottom
        {320, 180, true, 1000, 700, {20, 80, 960, 540}},      // 3x is the largest whole step
        {320, 180, true, 1920, 1080, {0, 0, 1920, 1080}},     // exactly 6x
        {320, 180, true, 300, 200, {0, 15, 300, 169}},        // smaller than 1x: plain fit
        {320, 180, false, 1600, 1000, {0, 50, 1600, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.designW << "x" << c.designH << (c.integer ? " integer " : " ") << "into "
                                        << c.outW << "x" << c.outH);
        ScreenFit fit;
        fit.SetDesignResolution(c.designW, c.designH);
        fit.SetIntegerScaling(c.integer);
        fit.Refit(c.outW, c.outH);
        EXPECT_EQ(fit.viewport(), c.viewport);
        // Screen and viewport points agree at the picture's corners.
        Vec2 bl = fit.ViewportToScreen({0, 0});
        EXPECT_NEAR(bl.x, c.viewport.x, 1e-3f);
        // The viewport counts y from the top and screen points from the bottom, so the lower edge
        // is what remains below the picture: 200 - 15 - 169 = 16 in the 300 x 200 case, not 15.
        EXPECT_NEAR(bl.y, c.outH - c.viewport.y - c.viewport.h, 1e-3f);
        Vec2 back = fit.ScreenToViewport(fit.ViewportToScreen({0.3f, 0.8f}));
        EXPECT_NEAR(back.x, 0.3f, 1e-4f);
        EXPECT_NEAR(back.y, 0.8f, 1e-4f);
    }
}

TEST(Camera, RefitsWhenTheOutputChanges) {
    Scene s(160, 90);
    s.world.Step();
    EXPECT_EQ(s.render.screen().viewport(), (RectInt{0, 0, 160, 90}));
    // Swaps the output for a taller one, and the next step refits the picture: 160 wide still
    // gives 90 high, so the 30 spare rows split into two bars of 15.
    s.render.UseHeadless(160, 120);
    s.world.Step();
    EXPECT_EQ(s.render.screen().viewport(), (RectInt{0, 15, 160, 90}));
    // Bars are black, the picture shows the camera's background.
    s.camera->SetBackgroundColor({0, 0, 1, 1});
    s.world.Step();
    Pixels p = s.Frame();
    EXPECT_EQ(p.height, 120);
    // Rows 5 and 115 lie in the two 15-row bars and row 60 in the picture, whichever end the rows
    // are counted from.
    EXPECT_EQ(p.At(80, 5), kBlack);
    EXPECT_EQ(p.At(80, 115), kBlack);
    EXPECT_EQ(p.At(80, 60), kBlue);
}
