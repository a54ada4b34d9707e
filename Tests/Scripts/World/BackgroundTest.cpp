// The persistent background, the backdrop on the camera, parallax layers and scrolling textures.
#include <gtest/gtest.h>

#include "Engine/Render/SpriteRenderer.h"
#include "RoomsTestSupport.h"
#include "Scripts/World/Background.h"
#include "Scripts/World/CameraBackgroundController.h"
#include "Scripts/World/ParallaxController.h"
#include "Scripts/World/TextureOffset.h"

using namespace roomstest;

namespace {

// Steps scenery components frame by frame and compares where they end up with values worked out by
// hand. Each test builds its objects in code, apart from the shared background, which is copied
// from a template; SetUp therefore puts a fixture in the template's place before a test asks for
// the instance. Later expectations within a test build on the positions left by earlier ones, so
// its steps cannot be reordered freely.
class BackgroundTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        // The "Game/Background" template of these tests.
        const flowtest::fs::path fixture =
            flowtest::fs::path(FLOORBOUND_SOURCE_DIR) / "Tests/Fixtures/World/Resources/Game/Background.json";
        flowtest::fs::create_directories(assets / "Resources/Game");
        // Creating a link fails where a file of that name already exists, so the path has to be
        // cleared first.
        flowtest::fs::remove(assets / "Resources/Game/Background.json");  // the game's own one
        flowtest::fs::create_symlink(fixture, assets / "Resources/Game/Background.json");
    }
};

}  // namespace

TEST_F(BackgroundTest, OneBackgroundLivesOnAndLaterCopiesRemoveThemselves) {
    Background* first = Background::instance();
    ASSERT_NE(first, nullptr) << "copied from its template";
    EXPECT_EQ(first->transform().position(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(first->gameObject().persistent());

    Object* second = world->CreateObject("Background");
    second->AddComponent<Background>();
    // The copy marks itself while the component is being added, before a frame has run; the next
    // step only carries the removal out.
    EXPECT_TRUE(second->markedForRemoval());
    Step();
    world->RemoveSceneObjects();  // what a scene load does
    Step();
    EXPECT_EQ(Background::instance(), first);
    EXPECT_EQ(world->FindAll<Background>().size(), 1u);
}

TEST_F(BackgroundTest, BackdropHangsOnTheCameraOnlyAfterItsFirstSecond) {
    MakeCamera({4, 2, -10});
    Object* o = world->CreateObject("Backdrop");
    o->transform().SetPosition({1, 1, 0});
    o->AddComponent<CameraBackgroundController>()->offsetZ = 15;
    // At 60 frames a second, frame 60 completes the first second. The loop stops one short of it,
    // and the two further steps leave one frame of slack.
    for (int i = 0; i < 59; ++i) {
        Step();
        ASSERT_EQ(o->transform().parent(), nullptr) << "frame " << i;
    }
    Step(2);
    ASSERT_EQ(o->transform().parent(), &camera->transform());
    EXPECT_EQ(o->transform().localPosition(), (Vec3{0, 0, 15}));
    camera->transform().SetPosition({10, 3, -10});
    // The backdrop moves with its parent without another step: z is -10 + 15 = 5.
    EXPECT_EQ(o->transform().position(), (Vec3{10, 3, 5}));
}

TEST_F(BackgroundTest, ParallaxLayerJumpsOnItsFirstTickThenDriftsWithTheHeroAndWaitsWithoutOne) {
    MakeHero({10, 4});
    Object* o = world->CreateObject("Far Hills");
    o->transform().SetPosition({1, 1, 0});
    auto* layer = o->AddComponent<ParallaxController>();
    layer->factor = {0.5f, 0.25f, 9};
    layer->speedCoefficient = 2;
    layer->offsetZ = 3;

    Step();
    // The hero's whole position counts as movement on the first tick: x = 1 + 10 * 0.5 * 2 = 11
    // and y = 1 + 4 * 0.25 * 2 = 3. The depth is the negated offsetZ, and the factor's z of 9 has
    // no part in it.
    EXPECT_EQ(o->transform().position(), (Vec3{1 + 10 * 0.5f * 2, 1 + 4 * 0.25f * 2, -3})) << "the first-tick jump";
    Step(5);
    EXPECT_EQ(o->transform().position(), (Vec3{11, 3, -3})) << "a still hero, a still layer: the depth is set once";

    hero->transform().SetPosition({12, 0});
    Step();
    // Only the hero's change since the last tick counts now: +2 in x adds 2, giving 13, and -4 in
    // y takes off 2, giving 1.
    EXPECT_EQ(o->transform().position(), (Vec3{11 + 2 * 0.5f * 2, 3 - 4 * 0.25f * 2, -3}));

    world->DestroyNow(&hero->gameObject());
    Step(3);
    EXPECT_EQ(o->transform().position(), (Vec3{13, 1, -3})) << "no hero, no step";
}

TEST_F(BackgroundTest, TextureScrollsWithTheClockOnItsAxisAndTakesItsDrawingLayer) {
    for (bool onY : {false, true}) {
        Object* o = world->CreateObject("Clouds");
        auto* sprite = o->AddComponent<SpriteRenderer>();
        auto* scroll = o->AddComponent<TextureOffset>();
        scroll->scrollSpeed = 0.5f;
        scroll->onY = onY;
        scroll->sortingLayer = onY ? "Background" : "";
        Step(10);
        // The offset follows the world's clock, not the component's age: on the second pass the
        // clock has already run through the first pass's frames.
        const float expected = static_cast<float>(world->time().time) * 0.5f;
        EXPECT_GT(expected, 0);
        EXPECT_EQ(sprite->GetTextureOffset("_MainTex"), onY ? (Vec2{0, expected}) : (Vec2{expected, 0}));
        EXPECT_EQ(sprite->sortingLayerName(), onY ? "Background" : "Default");
    }
}
