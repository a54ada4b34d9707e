// Blink, grow, blood splats, the colour table, the motion components and the camera shake.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TileMap.h"
#include "Scripts/CombatSystem2D/GameObjectRotation.h"
#include "Scripts/Presentation/Effects/AlphaBlinkEffect.h"
#include "Scripts/Presentation/Effects/BloodSplat.h"
#include "Scripts/Presentation/Effects/ColorizeSprite.h"
#include "Scripts/Presentation/Effects/GrowUpEffect.h"
#include "Scripts/Presentation/Motion/GameObjectRotation.h"
#include "Scripts/Presentation/Utils.h"
#include "Tests/Engine/RenderTestSupport.h"

using namespace engine;

namespace {

// Covers the small visual effects by stepping a world at 1/60 s and reading back colours, scales,
// positions and angles. Timed effects run as routines, so several tests also check that the count
// of running routines returns to zero, which shows that an effect really ended. The blood splat
// test builds worlds of its own, while the others use the fixture's.
class PresentationEffectsTest : public ::testing::Test {
protected:
    World world;
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
};

}  // namespace

TEST_F(PresentationEffectsTest, AutoActivatedBlinkLastsAboutItsAliveDurationEachTimeItIsEnabledAndEndsOpaque) {
    Object* boss = world.CreateObject("Boss");
    auto* sprite = boss->AddComponent<SpriteRenderer>();
    // Green, so the last check can tell that blinking changed the alpha and kept the sprite's own
    // colour.
    sprite->SetColor({0, 1, 0, 1});
    auto* map = boss->AddComponent<TileMap>();
    world.BeginConstruction();
    auto* blink = boss->AddComponent<AlphaBlinkEffect>();
    // Set before EndConstruction(), so the blink is already running when the first pass begins.
    blink->autoActivate = true;
    world.EndConstruction();

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "at creation" : "re-enabled");
        EXPECT_TRUE(blink->playBlinkEffect);
        bool sawMinAmount = false, sawDimmed = false;
        int frames = 0;
        // The limit of 100 frames turns a blink that never ends into a failed check instead of a
        // hang.
        while (blink->playBlinkEffect && frames < 100) {
            sawMinAmount |= sprite->color().a == 0.5f;
            sawDimmed |= sprite->color().a < 0.5f;
            world.Step();
            ++frames;
        }
        // 0.4 s at 60 steps a second is 24 frames, with two either way allowed.
        EXPECT_NEAR(frames, 0.4 * 60, 2) << "about 0.4 s of blinking";
        EXPECT_TRUE(sawMinAmount) << "the negative half of the wave shows minAmount";
        EXPECT_TRUE(sawDimmed) << "near its zero the wave dips below it";
        Steps(1);
        EXPECT_EQ(sprite->color(), (Color{0, 1, 0, 1})) << "the sprite's colour, back to opaque";
        EXPECT_EQ(map->color().a, 1.0f) << "the tile map gets the same alpha";
        EXPECT_EQ(world.routines().runningCount(), 0u);
        boss->SetActive(false);
        // Switching the object off and on starts the blink for the second pass without any
        // explicit request.
        boss->SetActive(true);
    }
}

TEST_F(PresentationEffectsTest, EndlessBlinkRunsUntilStoppedAndARequestNeverStopsARunningBlink) {
    Object* o = world.CreateObject("Hazard");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* blink = o->AddComponent<AlphaBlinkEffect>();
    blink->PlayBlinkEffect();
    // 0.1 s is about six steps, so after three both routines are alive.
    blink->PlayBlinkEffect(0.1f);
    Steps(3);
    EXPECT_EQ(world.routines().runningCount(), 2u) << "the second request runs beside the first";
    Steps(60);
    // The timed one cleared the shared flag as it ended, which also ends the endless one.
    EXPECT_EQ(world.routines().runningCount(), 0u);
    EXPECT_EQ(sprite->color().a, 1.0f);

    blink->PlayBlinkEffect();
    // With no timed request beside it, the endless blink is still going after two seconds.
    Steps(120);
    EXPECT_TRUE(blink->playBlinkEffect);
    // Opacity returns inside the call itself, but the routine only leaves on the next step.
    blink->StopBlinkEffect();
    EXPECT_EQ(sprite->color().a, 1.0f);
    Steps(1);
    EXPECT_EQ(world.routines().runningCount(), 0u);
    blink->BecomeInvisible();
    EXPECT_EQ(sprite->color().a, 0.0f);
}

TEST_F(PresentationEffectsTest, GrowUpStepsTheHeightByDeltaEveryDelayAndMayOvershoot) {
    Object* plant = world.CreateObject("Plant");
    plant->transform().SetLocalScale({2, 5, 3});
    plant->AddComponent<GrowUpEffect>();
    // Read right after the component is added: the height of 5 has already been replaced by the
    // first value, 0.23. Width and depth keep their 2 and 3.
    std::vector<float> heights{plant->transform().localScale().y};
    std::vector<double> times{world.time().time};
    // 200 steps are over 3 s, while the growth takes four half-second waits, or 2 s. The spare
    // time shows that no sixth height follows.
    for (int i = 0; i < 200; ++i) {
        world.Step();
        float y = plant->transform().localScale().y;
        if (std::fabs(y - heights.back()) > 1e-6f) {
            heights.push_back(y);
            times.push_back(world.time().time);
        }
    }
    ASSERT_EQ(heights.size(), 5u);
    // Multiples of 0.23. The last step goes from 0.92 to 1.15 and is not trimmed back.
    const float expected[] = {0.23f, 0.46f, 0.69f, 0.92f, 1.15f};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(heights[i], expected[i], 1e-5);
        // The tolerance is slightly more than one step of about 0.017 s, since a change can only
        // appear on a step.
        EXPECT_NEAR(times[i] - times[0], 0.5 * static_cast<double>(i), 0.02);
    }
    EXPECT_EQ(plant->transform().localScale().x, 2.0f);
    EXPECT_EQ(plant->transform().localScale().z, 3.0f);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

// A drop falls on a surface of the ground layer; only a "Ground" surface keeps it.
TEST_F(PresentationEffectsTest, BloodSplatSticksToGroundAndGoesOnSpikes) {
    for (const char* surfaceTag : {"Ground", "Spikes"}) {
        SCOPED_TRACE(surfaceTag);
        // A fresh world for each tag keeps the first surface and drop out of the second pass.
        World w;
        Object* surface = w.CreateObject("Surface");
        surface->SetTag(surfaceTag);
        surface->SetLayer(8);
        surface->AddComponent<BoxCollider2D>()->SetSize({10, 1});

        Object* drop = w.CreateObject("Splat");
        drop->transform().SetPosition({0, 1.5f, 0});
        drop->AddComponent<SpriteRenderer>();
        drop->AddComponent<Rigidbody2D>();
        drop->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
        auto* splat = drop->AddComponent<BloodSplat>();
        // Bit 8 matches the surface's layer 8. Both surfaces pass this mask, so the tag alone
        // decides what happens to the drop.
        splat->groundMask.value = 1u << 8;
        // With a single sprite in the list, the one chosen is known.
        splat->sprites.emplace_back(rendertest::Solid({200, 0, 0, 255}));
        splat->Initialize(SplatLocation::Background);
        EXPECT_EQ(drop->GetComponent<SpriteRenderer>()->sprite(), splat->sprites[0].sprite());
        EXPECT_EQ(drop->GetComponent<SpriteRenderer>()->color(), splat->backgroundTint);
        // The scale varies between runs, so only its range is checked.
        const float scale = drop->transform().localScale().x;
        EXPECT_GE(scale, 0.8f);
        EXPECT_LE(scale, 1.5f);

        Handle<Object> handle(drop);
        for (int i = 0; i < 120; ++i) w.Step();
        if (std::string(surfaceTag) == "Ground") {
            // Must hold before the raw drop pointer is used below. In the spikes case the object
            // is gone and only the handle may be asked.
            ASSERT_TRUE(handle);
            EXPECT_EQ(drop->GetComponent<Rigidbody2D>(), nullptr) << "the body is removed so it sticks";
            // The box is 1 high and centred on 0, so its top is at 0.5. Adding the 0.1 radius puts
            // the drop's centre near 0.6, and the tolerance allows for its varying scale.
            EXPECT_NEAR(drop->transform().position().y, 0.6f, 0.1f);
        } else {
            EXPECT_FALSE(handle);
        }
    }
}

TEST_F(PresentationEffectsTest, ColorTableGivesWhiteOutsideItsValues) {
    EXPECT_EQ(Utils::GetColorFromColorId(ColorId::Red), (Color{1, 0, 0, 1}));
    EXPECT_EQ(Utils::GetColorFromColorId(ColorId::Cyan), (Color{0, 1, 1, 1}));
    const Color blue = Utils::GetColorFromColorId(ColorId::Blue);
    // Scaled back to 0..255 and compared with a tolerance, because 42/255 has no exact float
    // value.
    EXPECT_NEAR(blue.r * 255, 42, 1e-3);
    EXPECT_NEAR(blue.b * 255, 240, 1e-3);
    // Tried at both ends: a value above the table and a negative one must each fall back to white.
    EXPECT_EQ(Utils::GetColorFromColorId(static_cast<ColorId>(7)), Color::White());
    EXPECT_EQ(Utils::GetColorFromColorId(static_cast<ColorId>(-1)), Color::White());
}

TEST_F(PresentationEffectsTest, ColorizeSpriteWritesItsFieldsToTheMaterialEveryFrame) {
    Object* o = world.CreateObject("Hero");
    auto* r = o->AddComponent<SpriteRenderer>();
    auto* c = o->AddComponent<ColorizeSprite>();
    c->flashAmount = 0.25f;
    c->color = {1, 0, 0, 1};
    c->flashColor = {0, 0, 1, 1};
    world.Step();
    EXPECT_EQ(r->GetFloat("_FlashAmount"), 0.25f);
    // The names cross over: color, red here, is written to _FlashColor, and flashColor, blue, to
    // _Color. Two different colours make the mapping visible.
    EXPECT_EQ(r->GetColor("_FlashColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(r->GetColor("_Color"), (Color{0, 0, 1, 1}));
}

// The presentation and combat spinners are two components with one behaviour.
TEST_F(PresentationEffectsTest, BothGameObjectRotationsSpinAboutTheirOwnAxesWhileActivated) {
    Object* a = world.CreateObject("Gear");
    Object* b = world.CreateObject("CombatGear");
    // Pointers to the shared base let the same steps and checks run on both spinners.
    SelfRotation* spinners[] = {a->AddComponent<GameObjectRotation>(),
                                b->AddComponent<CombatSystem2D::GameObjectRotation>()};
    for (SelfRotation* s : spinners) {
        // Speed multiplies the angles: 2 x 45 gives 90 degrees a second about z, so half a second
        // turns each object by 45.
        s->rotationSpeed = 2;
        s->eulers = {0, 0, 45};
    }
    Steps(30);  // 0.5 s at 90 degrees a second
    for (SelfRotation* s : spinners) EXPECT_NEAR(s->transform().localEulerAngles().z, 45, 1e-3);
    // Stopping keeps the angle reached. Another 30 steps of spinning would have brought it to 90.
    for (SelfRotation* s : spinners) s->Desactivate();
    Steps(30);
    for (SelfRotation* s : spinners) EXPECT_NEAR(s->transform().localEulerAngles().z, 45, 1e-3);
}
