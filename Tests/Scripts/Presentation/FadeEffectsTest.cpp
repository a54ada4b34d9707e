// The fade family on small scenes stepped frame by frame: sprite, UI image and canvas group.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Scripts/Presentation/Effects/CanvasFadeEffect.h"
#include "Scripts/Presentation/Effects/ImageFadeEffect.h"
#include "Scripts/Presentation/Effects/SpriteFadeEffect.h"

using namespace engine;

namespace {

// Puts a sprite, UI image or canvas group into a fresh world, starts a fade on it and steps the
// world frame by frame while reading the alpha back. The component being faded goes onto the
// object before its fade, because the fade looks it up and reads the authored colour when it is
// created. A fade runs as a routine of the world, so a running count of 0 is the proof that it has
// ended and writes nothing more.
class PresentationFadeTest : public ::testing::Test {
public:
    // Public because the case table's lambdas reach the fixture through a PresentationFadeTest
    // reference, which protected access would not allow from the derived test class.
    World world;

    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    // A red, half-transparent sprite with a fade on it.
    SpriteFadeEffect* SpriteFade(float speed = 2) {
        Object* o = world.CreateObject("Laser");
        o->AddComponent<SpriteRenderer>()->SetColor({1, 0, 0, 0.5f});
        auto* fade = o->AddComponent<SpriteFadeEffect>();
        fade->fadeSpeed = speed;
        return fade;
    }
    CanvasFadeEffect* CanvasFade(float speed = 2) {
        Object* o = world.CreateObject("Panel");
        o->AddComponent<CanvasGroup>();
        auto* fade = o->AddComponent<CanvasFadeEffect>();
        fade->fadeSpeed = speed;
        return fade;
    }
    static float AlphaOf(SpriteFadeEffect* f) { return f->GetComponent<SpriteRenderer>()->color().a; }
};

}  // namespace

TEST_F(PresentationFadeTest, SpriteFadeInTakesAboutHalfASecondAtSpeedTwoAndKeepsTheAuthoredColour) {
    SpriteFadeEffect* fade = SpriteFade();
    EXPECT_EQ(fade->initialColor, (Color{1, 0, 0, 0.5f})) << "read at creation";
    fade->FadeIn();
    // 2 per second over one 1/60 s frame is 0.0333, and it is there before any Step because FadeIn
    // takes its first step itself.
    EXPECT_NEAR(AlphaOf(fade), 2.0f / 60, 1e-5) << "starts from transparent and steps at once";
    // 25 frames plus the step inside FadeIn make 26 steps of 1/30, about 0.87.
    Steps(25);  // ~0.42 s
    EXPECT_GT(AlphaOf(fade), 0.8f);
    EXPECT_LT(AlphaOf(fade), 1.0f);
    // 32 steps of 1/30 would give 1.07, so the exact 1 below also shows the clamp.
    Steps(6);  // ~0.52 s
    EXPECT_EQ(AlphaOf(fade), 1.0f) << "ends at exactly 1";
    EXPECT_EQ(world.routines().runningCount(), 0u);
    Color c = fade->GetComponent<SpriteRenderer>()->color();
    EXPECT_EQ((Color{c.r, c.g, c.b, 0}), (Color{1, 0, 0, 0}));
}

TEST_F(PresentationFadeTest, FadeOutOnATransparentSpriteSnapsToOpaqueFirst) {
    SpriteFadeEffect* fade = SpriteFade();
    fade->GetComponent<SpriteRenderer>()->SetColor({1, 0, 0, 0});
    // The fade starts from 1 and not from the current alpha of 0, so its first step leaves 1 -
    // 0.0333 = 0.967.
    fade->FadeOut();
    EXPECT_NEAR(AlphaOf(fade), 1 - 2.0f / 60, 1e-5);
    Steps(31);
    EXPECT_EQ(AlphaOf(fade), 0.0f);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(PresentationFadeTest, EditorFlagsStartTheFadesOnTheNextFrameAndClearThemselves) {
    SpriteFadeEffect* fade = SpriteFade();
    fade->fadeOut = true;
    // The flag is picked up during a frame, so nothing fades until this step; the bounds leave
    // room for one or two steps of 1/30.
    Steps(1);
    EXPECT_FALSE(fade->fadeOut);
    EXPECT_LT(AlphaOf(fade), 1.0f);
    EXPECT_GT(AlphaOf(fade), 0.9f);

    CanvasFadeEffect* canvas = CanvasFade();
    canvas->fadeIn = true;
    Steps(1);
    EXPECT_FALSE(canvas->fadeIn);
    EXPECT_GT(canvas->canvasGroup->alpha(), 0.0f);
    EXPECT_LT(canvas->canvasGroup->alpha(), 0.1f);
}

TEST_F(PresentationFadeTest, HideIsWhiteAndTransparentWhateverTheAuthoredColour) {
    SpriteFadeEffect* fade = SpriteFade();
    fade->Hide();
    EXPECT_EQ(fade->GetComponent<SpriteRenderer>()->color(), (Color{1, 1, 1, 0}));
    CanvasFadeEffect* canvas = CanvasFade();
    canvas->Hide();
    EXPECT_EQ(canvas->canvasGroup->alpha(), 0.0f);
}

TEST_F(PresentationFadeTest, CanvasScreenIsShowingOnlyOnceFullyFadedIn) {
    CanvasFadeEffect* canvas = CanvasFade();
    ASSERT_TRUE(canvas->canvasGroup) << "found on its object at creation";
    canvas->FadeIn();
    int showingFrom = -1;
    // The cap of 40 frames ends a fade that never shows; showingFrom then stays -1 and fails the
    // range check below.
    for (int frame = 1; frame <= 40 && showingFrom < 0; ++frame) {
        world.Step();
        if (canvas->ScreenIsShowing())
            showingFrom = frame;
        else
            EXPECT_LT(canvas->canvasGroup->alpha(), 1.0f);
    }
    // Full alpha takes 30 steps of 1/30 and FadeIn has already taken one, so frame 29 is the
    // earliest; rounding of the summed alpha may cost a frame or two.
    EXPECT_GE(showingFrom, 29);
    EXPECT_LE(showingFrom, 31);
    canvas->canvasGroup->SetAlpha(0.999f);
    EXPECT_FALSE(canvas->ScreenIsShowing());
}

TEST_F(PresentationFadeTest, FadeOutAndDisableDeactivatesTheObjectAtTheEnd) {
    CanvasFadeEffect* canvas = CanvasFade();
    Object& panel = canvas->gameObject();
    canvas->FadeOutAndDisable();
    // 21 steps bring alpha to about 0.3, so the panel must still be active.
    Steps(20);
    EXPECT_TRUE(panel.activeSelf());
    // 33 steps in all, past the 30 a full fade needs. The panel is deactivated, not destroyed, so
    // the reference and the group can still be read.
    Steps(12);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(canvas->canvasGroup->alpha(), 0.0f);

    SpriteFadeEffect* sprite = SpriteFade();
    sprite->FadeOutAndDisable();
    Steps(32);
    EXPECT_FALSE(sprite->gameObject().activeSelf());
}

TEST_F(PresentationFadeTest, TwoFadesOnOneTargetInterleave) {
    CanvasFadeEffect* canvas = CanvasFade();
    canvas->FadeIn();
    Steps(10);
    canvas->FadeOut();  // does not stop the fade-in: each writes its own value every frame
    Steps(5);
    EXPECT_EQ(world.routines().runningCount(), 2u);
    Steps(40);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

// A speed of 0 or less used to leave the fade running for ever; it now lands on its end value at once.
TEST_F(PresentationFadeTest, ANonPositiveSpeedCompletesAtOnce) {
    struct Case {
        const char* what;
        std::function<void(PresentationFadeTest&, float speed, bool fadeIn, float& alpha, bool& active)> run;
    };
    const Case cases[] = {
        {"sprite",
         [](PresentationFadeTest& t, float speed, bool in, float& alpha, bool& active) {
             SpriteFadeEffect* f = t.SpriteFade(speed);
             in ? f->FadeIn() : f->FadeOutAndDisable();
             // Read with no Step in between, so the whole fade must have run inside the call.
             alpha = AlphaOf(f);
             active = f->gameObject().activeSelf();
         }},
        {"image",
         [](PresentationFadeTest& t, float speed, bool in, float& alpha, bool& active) {
             Object* o = t.world.CreateObject("Picture");
             auto* image = o->AddComponent<Image>();
             auto* f = o->AddComponent<ImageFadeEffect>();
             f->fadeSpeed = speed;
             in ? f->FadeIn() : f->FadeOutAndDisable();
             alpha = image->color().a;
             active = o->activeSelf();
         }},
        {"canvas",
         [](PresentationFadeTest& t, float speed, bool in, float& alpha, bool& active) {
             CanvasFadeEffect* f = t.CanvasFade(speed);
             in ? f->FadeIn() : f->FadeOutAndDisable();
             alpha = f->canvasGroup->alpha();
             active = f->gameObject().activeSelf();
         }},
    };
    for (const Case& c : cases)
        for (float speed : {0.0f, -1.0f}) {
            SCOPED_TRACE(std::string(c.what) + " speed " + std::to_string(speed));
            // Starts at a value no fade produces, so a run that left it unset would fail.
            float alpha = -1;
            bool active = true;
            c.run(*this, speed, true, alpha, active);
            EXPECT_EQ(alpha, 1.0f);
            c.run(*this, speed, false, alpha, active);
            EXPECT_EQ(alpha, 0.0f);
            EXPECT_FALSE(active) << "fade-out-and-disable goes on to deactivate";
            EXPECT_EQ(world.routines().runningCount(), 0u);
        }
}
