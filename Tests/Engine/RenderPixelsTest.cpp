// What reaches the pixels: colour, alpha, flash, mirrors and rotation, tiling, tile maps, screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <iterator>

#include "Engine/Render/TileMap.h"
#include "RenderTestSupport.h"
#include "Tests/TempPath.h"

using namespace rendertest;

namespace {

// Compares captured pixels with colours worked out by hand for each feature a sprite, tile map,
// overlay or debug line can use. Nearly every test follows the same path: build a scene, set up
// its renderers, step the world so that a draw list is made, then capture the frame and probe
// chosen points. Changes made after a step show only after the next one. Several tests also read
// the draw list or the counters, because the right picture could still be reached with needless
// work or in the wrong batches.
void ExpectColour(Color32 got, Color32 want, int tolerance = 1) {
    // Alpha is not compared. The tolerance takes up rounding, as when half of 255 gives 127.5.
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

// Makes the directory if needed but not the file, so a test can tell whether a screenshot was
// written.
std::string TempFile(const std::string& name) {
    auto dir = TestTempPath("floorbound-render-tests");
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

std::string ReadBytes(const std::string& path) {
    // Binary mode keeps line-end translation out of the comparison. A file that can't be opened
    // reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A busy scene touching every drawing path.
void BuildBusyScene(Scene& s) {
    s.camera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    s.Add("solid", Solid(kRed), {-5, 2, 0});
    auto* turned = s.Add("turned", MakeSprite(2, 3, {kRed, kGreen, kBlue, kWhite, kRed, kGreen}, 1), {-2, 0, 0});
    turned->transform().SetLocalEulerAngles({0, 0, 30});
    auto* ghost = s.Add("ghost", Solid(kGreen), {0, 1, 0});
    ghost->SetColor({1, 1, 1, 0.5f});
    auto* flash = s.Add("flash", Solid(kBlue), {2, -1, 0});
    flash->SetFloat("_FlashAmount", 0.6f);
    flash->SetColor("_FlashColor", {1, 1, 0, 1});
    auto* strip = s.Add("strip", MakeSprite(2, 1, {kRed, kBlue}, 1), {4, 3, 0});
    strip->SetDrawMode(SpriteDrawMode::Tiled);
    strip->SetSize({5, 1});
    strip->SetTextureOffset("_MainTex", {0.25f, 0});
    // Mirrored by the half turn about Y and tilted by 10 degrees about Z, on top of the tiling and
    // the scrolled texture.
    strip->gameObject().transform().SetLocalEulerAngles({0, 180, 10});
}

}  // namespace

TEST(RenderPixels, ColourAlphaAndTintMultiplyTheTexels) {
    struct Case {
        const char* what;
        Color color;
        Color tint;  // "_Color"
        Color32 expect;
    };
    // The texel is white, so the pixel is simply colour times tint: {1, 0.5, 1} by {0.5, 1, 1} is
    // {0.5, 0.5, 1}, or 128, 128, 255. The alphas multiply as well, so a tint alpha of 0 leaves
    // only the black background.
    const Case cases[] = {
        {"plain", Color::White(), Color::White(), kWhite},
        {"colour", {0, 1, 0, 1}, Color::White(), kGreen},
        {"tint", Color::White(), {1, 0, 0, 1}, kRed},
        {"both", {1, 0.5f, 1, 1}, {0.5f, 1, 1, 1}, {128, 128, 255, 255}},
        {"half alpha over black", {1, 1, 1, 0.5f}, Color::White(), {128, 128, 128, 255}},
        {"alpha from the tint", Color::White(), {1, 1, 1, 0}, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        auto* r = s.Add("sprite", Solid(kWhite));
        r->SetColor(c.color);
        // White cases leave the property unset, which shows that an absent tint acts as white.
        if (c.tint != Color::White()) r->SetColor("_Color", c.tint);
        s.world.Step();
        ExpectColour(s.Frame().At(80, 45), c.expect);
    }
}

TEST(RenderPixels, FlashBlendsATintedSilhouetteOverTheSprite) {
    struct Case {
        float amount;
        Color flash;
        Color32 expect;
    };
    // The amount moves the colour from the sprite's to the flash's: halfway from red to white is
    // 255, 127.5, 127.5.
    const Case cases[] = {
        {0, Color::White(), kRed}, {1, Color::White(), kWhite}, {0.5f, Color::White(), {255, 128, 128, 255}},
        {1, {0, 0, 1, 1}, kBlue},  {2, {0, 1, 0, 1}, kGreen},  // amounts clamp to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount);
        Scene s;
        // A red square with a transparent corner texel: the flash must keep the sprite's shape.
        std::vector<Color32> texels(100, kRed);
        // Rows run top first, so index 0 is the top left texel. At 10 texels per unit each texel
        // is one pixel, and the sprite starts at (75, 40), the point probed below.
        texels[0] = {0, 0, 0, 0};
        auto* r = s.Add("sprite", MakeSprite(10, 10, texels, 10));
        r->SetFloat("_FlashAmount", c.amount);
        r->SetColor("_FlashColor", c.flash);
        // The property hands back 2 for the last case: clamping belongs to the drawing, not to the
        // stored value.
        EXPECT_FLOAT_EQ(r->GetFloat("_FlashAmount"), c.amount);
        s.world.Step();
        Pixels p = s.Frame();
        ExpectColour(p.At(80, 45), c.expect);
        EXPECT_EQ(p.At(75, 40), kBlack) << "the transparent texel stays see-through";
    }
}

TEST(RenderPixels, FacingNegativeScaleAndFlipsMirrorTheSprite) {
    // A 2 x 1 unit sprite, red on the left and blue on the right, at the origin: pixels x 70..90, y 40..50.
    struct Case {
        const char* what;
        std::function<void(SpriteRenderer&, Object& parent)> setup;
        bool mirrored;
    };
    const std::vector<Case> cases = {
        {"as drawn", [](SpriteRenderer&, Object&) {}, false},
        {"facing left",
         [](SpriteRenderer& r, Object&) {
             // Half a turn about Y swaps left and right for a camera looking along Z, so it counts
             // as a mirror and not as a sprite seen from behind and left out.
             r.transform().SetLocalEulerAngles({0, 180, 0});
         },
         true},
        {"negative scale",
         [](SpriteRenderer& r, Object&) {
             r.transform().SetLocalScale({-1, 1, 1});
         },
         true},
        {"flipX", [](SpriteRenderer& r, Object&) { r.SetFlipX(true); }, true},
        {"flipX while facing left",
         [](SpriteRenderer& r, Object&) {
             // Two mirrors cancel out, so the sprite looks as drawn.
             r.SetFlipX(true);
             r.transform().SetLocalEulerAngles({0, 180, 0});
         },
         false},
        {"parent facing left",
         [](SpriteRenderer&, Object& p) {
             // The parent sits at the origin, as the sprite does, so its turn mirrors the sprite
             // without moving it.
             p.transform().SetLocalEulerAngles({0, 180, 0});
         },
         true},
        {"turned half a circle",
         [](SpriteRenderer& r, Object&) {
             // Not a mirror but a rotation. With a single row of texels the two look alike, since
             // the top and bottom halves are the same.
             r.transform().SetLocalEulerAngles({0, 0, 180});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        Object* parent = s.world.CreateObject("parent");
        auto* r = s.Add("sprite", MakeSprite(2, 1, {kRed, kBlue}, 1), {}, parent);
        c.setup(*r, *parent);
        s.world.Step();
        Pixels p = s.Frame();
        EXPECT_EQ(p.At(72, 45), c.mirrored ? kBlue : kRed);
        EXPECT_EQ(p.At(87, 45), c.mirrored ? kRed : kBlue);
        // Two points just outside x 70..90 show that mirroring neither moves nor widens the
        // sprite.
        EXPECT_EQ(p.At(68, 45), kBlack);
        EXPECT_EQ(p.At(91, 45), kBlack);
    }
}

TEST(RenderPixels, RotationAboutZTurnsTheSpriteAboutItsPivot) {
    // A 1 x 2 unit sprite, red above blue, centred at the origin.
    Scene s;
    auto* r = s.Add("sprite", MakeSprite(1, 2, {kRed, kBlue}, 1));
    s.world.Step();
    // Upright, the sprite covers x 75..85, y 35..55, with the colours meeting at y 45.
    EXPECT_EQ(s.Frame().At(80, 37), kRed);
    EXPECT_EQ(s.Frame().At(80, 53), kBlue);
    // A quarter turn counter-clockwise lays it flat with the top on the left.
    r->transform().SetLocalEulerAngles({0, 0, 90});
    s.world.Step();
    Pixels p = s.Frame();
    // Lying flat it covers x 70..90, y 40..50, so the point at (80, 37) that was red is now
    // background.
    EXPECT_EQ(p.At(73, 45), kRed);
    EXPECT_EQ(p.At(87, 45), kBlue);
    EXPECT_EQ(p.At(80, 37), kBlack);
    // flipY swaps top and bottom.
    r->transform().SetLocalEulerAngles({});
    r->SetFlipY(true);
    s.world.Step();
    EXPECT_EQ(s.Frame().At(80, 37), kBlue);

    // A bottom pivot turns about the sprite's foot: a quarter turn sends it left of the origin.
    Scene s2;
    // With the pivot at its foot the sprite reaches from 0 to 2 units up. The quarter turn lays
    // that along x -2..0, which is pixels 60..80, the red top at the far end.
    auto* foot = s2.Add("foot", MakeSprite(1, 2, {kRed, kBlue}, 1, {0.5f, 0}));
    foot->transform().SetLocalEulerAngles({0, 0, 90});
    s2.world.Step();
    Pixels q = s2.Frame();
    EXPECT_EQ(q.At(63, 45), kRed);
    EXPECT_EQ(q.At(77, 45), kBlue);
    EXPECT_EQ(q.At(85, 45), kBlack);
}

TEST(RenderPixels, TiledSpritesRepeatAndScrollWithTheTextureOffset) {
    // Tiles of 2 x 1 units (red | blue) over a 4 x 1 area at the origin: pixels x 60..100 in 10-pixel columns.
    struct Case {
        float offset;
        std::vector<Color32> columns;
    };
    // The offset is measured in tiles, not units: 0.5 is one unit of a two-unit tile, just enough
    // to swap the columns. 1.5 drops its whole tile and acts as 0.5, and -0.5 shifts the other way
    // to the same picture.
    const Case cases[] = {
        {0, {kRed, kBlue, kRed, kBlue}},
        {0.5f, {kBlue, kRed, kBlue, kRed}},
        {1.5f, {kBlue, kRed, kBlue, kRed}},  // whole tiles wrap
        {-0.5f, {kBlue, kRed, kBlue, kRed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset);
        Scene s;
        auto* r = s.Add("strip", MakeSprite(2, 1, {kRed, kBlue}, 1));
        r->SetDrawMode(SpriteDrawMode::Tiled);
        r->SetSize({4, 1});
        r->SetTextureOffset("_MainTex", {c.offset, 0});
        s.world.Step();
        Pixels p = s.Frame();
        // Probes the middle of each ten-pixel column, away from the edges.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p.At(65 + 10 * i, 45), c.columns[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(p.At(58, 45), kBlack);
        EXPECT_EQ(p.At(101, 45), kBlack);
    }
    // A part tile at the end shows only its left part.
    Scene s;
    auto* r = s.Add("strip", MakeSprite(2, 1, {kRed, kBlue}, 1));
    r->SetDrawMode(SpriteDrawMode::Tiled);
    // One and a half tiles over x 65..95: red, blue, then the red half of a second tile, which
    // ends at 95.
    r->SetSize({3, 1});
    s.world.Step();
    EXPECT_EQ(s.Frame().At(92, 45), kRed);
    EXPECT_EQ(s.Frame().At(96, 45), kBlack);
}

TEST(RenderPixels, TiledSpritesFarLargerThanTheViewDrawOnlyTheTilesInView) {
    // A backdrop of 512 x 160 units in tiles of 1 x 0.5 (red | blue halves) seen through a 16 x 9 view: however it is
    // placed, turned or mirrored, the view is covered and only the tiles that meet it are drawn.
    struct Case {
        const char* what;
        Vec3 position;
        float angle;
        Vec3 scale;
        std::size_t maxCommands;
    };
    // The limits are the most tiles the view can touch each way, one more than the span rounded
    // up. Straight on that is 17 columns and 9 / 0.5 + 1 = 19 rows. Turned by 30 degrees the view
    // spans about 18.4 by 15.8 units along the tile axes, so 20 by 33. Scaled tiles are 2 x 0.25
    // units, so 9 by 37.
    const Case cases[] = {
        {"centred", {}, 0, {1, 1, 1}, 17 * 19},
        {"off-centre", {200.3f, -70.6f, 0}, 0, {1, 1, 1}, 17 * 19},
        {"turned", {3, 1, 0}, 30, {1, 1, 1}, 20 * 33},
        {"mirrored and scaled", {-1, 2, 0}, 0, {-2, 0.5f, 1}, 9 * 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        // Green occurs in neither half of the tile, so a green pixel can only be a gap.
        s.camera->SetBackgroundColor({0, 1, 0, 1});
        auto* r = s.Add("backdrop", MakeSprite(2, 1, {kRed, kBlue}, 2), c.position);
        r->SetDrawMode(SpriteDrawMode::Tiled);
        r->SetSize({512, 160});
        r->SetTextureOffset("_MainTex", {0.3f, 0.2f});
        r->transform().SetLocalEulerAngles({0, 0, c.angle});
        r->transform().SetLocalScale(c.scale);
        s.world.Step();
        // Every tile whose box meets the view, counted one by one.
        const Affine2D xf = Affine2D::Of(r->transform());
        const Bounds2D view = s.camera->viewBounds();
        std::size_t meeting = 0;
        for (int j = -1; j < 320; ++j)
            for (int i = -1; i < 512; ++i) {
                // The offset of 0.3 by 0.2 tiles moves the grid 0.3 units left and 0.1 down. The
                // first tile therefore starts at -256.3, -80.1 and is trimmed to the area's edge
                // at -256, -80.
                const Vec2 lo{std::max(-256.0f, -256.3f + i), std::max(-80.0f, -80.1f + 0.5f * j)};
                const Vec2 hi{std::min(256.0f, -255.3f + i), std::min(80.0f, -79.6f + 0.5f * j)};
                // A tile trimmed to nothing is not counted. The others are tested by their bounds
                // after the transform, so the count also holds for the turned and mirrored cases.
                if (hi.x > lo.x && hi.y > lo.y && BoundsOf(xf, lo, hi).Overlaps(view)) ++meeting;
            }
        const auto& commands = s.render.lastDrawList().commands;
        // Fewer commands than tiles in view would mean holes; a few more are allowed, up to the
        // limit.
        EXPECT_GE(commands.size(), meeting);
        EXPECT_LE(commands.size(), c.maxCommands);
        if (c.angle != 0) continue;  // turned tiles may leave hairline seams
        Pixels p = s.Frame();
        int background = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) background += p.At(x, y) == kGreen;
        EXPECT_EQ(background, 0) << "the view is covered";
    }
    // Outside the view it draws nothing, and a view full of tiles far below a pixel is refused.
    Scene s;
    ErrorLog log;
    // Centred at 300 and 512 wide, it starts at x 44, far beyond the view's right edge at 8.
    auto* r = s.Add("backdrop", Solid(kRed), {300, 0, 0});
    r->SetDrawMode(SpriteDrawMode::Tiled);
    r->SetSize({512, 160});
    s.world.Step();
    EXPECT_TRUE(s.render.lastDrawList().commands.empty());
    r->transform().SetPosition({0, 0, 0});
    // The larger size makes up for the scale, so the area is still 512 x 160 units, but a tile is
    // now a hundredth of a pixel wide. Filling the view would take 16000 x 9000 of them.
    r->transform().SetLocalScale({0.001f, 0.001f, 1});
    r->SetSize({512000, 160000});
    s.world.Step();
    EXPECT_TRUE(s.render.lastDrawList().commands.empty());
    // One line in all: lying outside the view is no error, while too many tiles is, and the sprite
    // is then dropped whole.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("over 100000 tiles in view"), std::string::npos) << log.lines[0];
}

TEST(RenderPixels, RunsOnOneTextureAndBlendingGoToTheRendererTogetherInOrder) {
    // Two sprites of one sheet (red | blue), a green sprite of another texture, then the sheet again:
    // each overlaps the one before, so any change of order would show.
    Scene s;
    Pixels sheetPixels(2, 1);
    sheetPixels.Set(0, 0, kRed);
    sheetPixels.Set(1, 0, kBlue);
    std::shared_ptr<const Texture> sheet = Texture::FromPixels(std::move(sheetPixels), "sheet");
    // Half a texel per unit makes each one-texel sprite two units, or 20 pixels, wide.
    auto red = Sprite::Create(sheet, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.5f);
    auto blue = Sprite::Create(sheet, {1, 0, 1, 1}, {0.5f, 0.5f}, 0.5f);
    // Opacity is judged per sprite, and the runs expected below depend on both being opaque.
    ASSERT_TRUE(red->opaque && blue->opaque);
    struct Placed {
        std::shared_ptr<const Sprite> sprite;
        float x;
        Color color;
    };
    // The centres are one unit apart and the sprites two wide, so neighbours overlap by half.
    const Placed placed[] = {
        {red, -3, Color::White()},        {blue, -2, Color::White()},       // one call
        {MakeSprite(1, 1, {kGreen}, 0.5f), -1, Color::White()},              // another texture
        {red, 0, {0.5f, 1, 1, 1}},                                           // the sheet again, tinted
        {blue, 1, {1, 1, 1, 0.5f}},                                          // see-through: blended
    };
    for (std::size_t i = 0; i < std::size(placed); ++i) {
        auto* r = s.Add("q" + std::to_string(i), placed[i].sprite, {placed[i].x, 0, 0});
        r->SetSortingOrder(static_cast<int>(i));
        r->SetColor(placed[i].color);
    }
    s.world.Step();
    const RenderStats& stats = s.render.lastStats();
    EXPECT_EQ(stats.commands, 5u);
    EXPECT_EQ(stats.quads, 5u);
    // The last two sprites share a texture, yet the see-through one needs blending and so starts a
    // run of its own. The two sheet runs can't be joined across the green sprite without changing
    // what covers what.
    EXPECT_EQ(stats.calls, 1u + 4u) << "the background, then four runs";
    Pixels p = s.Frame();
    // Each two-unit square (20 pixels from x = 40) covers the right half of the one before it.
    EXPECT_EQ(p.At(45, 45), kRed);
    EXPECT_EQ(p.At(55, 45), kBlue);
    EXPECT_EQ(p.At(65, 45), kGreen);
    ExpectColour(p.At(75, 45), {128, 0, 0, 255});
    // Half blue over the tinted red: 128 halves to 64 and blue comes in at 128. The next point
    // lies past the red sprite's edge at 90, so there the blue mixes with black.
    ExpectColour(p.At(85, 45), {64, 0, 128, 255});
    ExpectColour(p.At(95, 45), {0, 0, 128, 255});
    EXPECT_EQ(p.At(30, 45), kBlack);
}

TEST(RenderPixels, AnOpaqueQuadAmongBlendedOnesOfItsTextureStaysInTheirRun) {
    // A skin's see-through corner, its solid middle, the other corner: one call, the same pixels.
    Scene s;
    Pixels sheetPixels(2, 1);
    sheetPixels.Set(0, 0, {255, 0, 0, 128});
    sheetPixels.Set(1, 0, kBlue);
    std::shared_ptr<const Texture> sheet = Texture::FromPixels(std::move(sheetPixels), "skin");
    auto corner = Sprite::Create(sheet, {0, 0, 1, 1}, {0.5f, 0.5f}, 1);
    auto middle = Sprite::Create(sheet, {1, 0, 1, 1}, {0.5f, 0.5f}, 1);
    // The middle piece must be opaque and the corner not, or the run would hold only one kind and
    // prove nothing.
    ASSERT_TRUE(middle->opaque && !corner->opaque);
    int order = 0;
    for (const auto& [sprite, x] : {std::pair{corner, -1.0f}, {middle, 0.0f}, {corner, 1.0f}})
        s.Add("piece", sprite, {x, 0, 0})->SetSortingOrder(order++);
    s.world.Step();
    // Blending a texel of full alpha gives the texel itself, so the middle piece can stay in the
    // blended run at no cost to the picture.
    EXPECT_EQ(s.render.lastStats().calls, 1u + 1u) << "the background, then the three pieces";
    Pixels p = s.Frame();
    ExpectColour(p.At(65, 45), {128, 0, 0, 255});
    EXPECT_EQ(p.At(75, 45), kBlue);
    ExpectColour(p.At(85, 45), {128, 0, 0, 255});
}

TEST(RenderPixels, WhatAnOpaqueLayerOverTheWholeViewHidesIsNotDrawn) {
    struct Case {
        const char* what;
        Color skyColor;
        bool turned;
        bool hides;
    };
    const Case cases[] = {
        {"opaque sky", Color::White(), false, true},
        {"see-through sky", {1, 1, 1, 0.9f}, false, false},
        {"turned sky", Color::White(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        auto* under = s.Add("under", Solid(kRed));
        under->SetSortingOrder(-10);
        auto* sky = s.Add("sky", Solid(kBlue));
        sky->SetDrawMode(SpriteDrawMode::Tiled);
        // Much larger than the 16 x 9 view, so even turned by one degree it still covers all of
        // it. The turned case thus shows that any rotation rules a sprite out as a cover.
        sky->SetSize({40, 30});
        sky->SetColor(c.skyColor);
        if (c.turned) sky->transform().SetLocalEulerAngles({0, 0, 1});
        auto* over = s.Add("over", Solid(kGreen), {2, 0, 0});
        over->SetSortingOrder(10);
        s.world.Step();
        const DrawList& list = s.render.lastDrawList();
        // Searches the list itself: a sprite under such a cover has no command there at all.
        const bool underDrawn = std::any_of(list.commands.begin(), list.commands.end(),
                                            [&](const DrawCommand& d) { return d.owner == under->creationIndex(); });
        EXPECT_EQ(underDrawn, !c.hides);
        // The background follows the same rule, as clearing it is wasted once a cover paints each
        // pixel.
        EXPECT_EQ(list.backgroundHidden, c.hides);
        EXPECT_TRUE(under->isVisible()) << "hidden is not invisible: the notices stay as they were";
        Pixels p = s.Frame();
        EXPECT_EQ(p.At(100, 45), kGreen);
        // With the see-through sky the centre is a mix with the red sprite below, so plain blue is
        // expected only when the sky hides.
        if (c.hides) {
            EXPECT_EQ(p.At(80, 45), kBlue);
        }
    }
}

TEST(RenderPixels, TileMapDrawsItsCellsFromTheTileset) {
    Scene s;
    ErrorLog log;
    Object* o = s.world.CreateObject("level");
    // The object's position is the map's lower left corner, so three by two one-unit cells are
    // centred on the origin.
    o->transform().SetPosition({-1.5f, -1, 0});
    auto* map = o->AddComponent<TileMap>();
    map->Resize(3, 2);
    // Tile numbers index this list, 0 for red and 1 for blue; -1 marks an empty cell.
    map->SetTileset({Solid(kRed), Solid(kBlue)});
    // Bottom row: blue blue red; top row: red, empty, blue.
    const int cells[2][3] = {{1, 1, 0}, {0, -1, 1}};
    // Row 0 is the bottom one, the opposite of texel rows, which start at the top.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) map->SetTile(x, y, cells[y][x]);
    s.world.Step();
    Pixels p = s.Frame();
    // The map covers pixels x 65..95, y 35..55; the top row is y 35..45.
    EXPECT_EQ(p.At(70, 40), kRed);
    EXPECT_EQ(p.At(80, 40), kBlack);
    EXPECT_EQ(p.At(90, 40), kBlue);
    EXPECT_EQ(p.At(70, 50), kBlue);
    EXPECT_EQ(p.At(80, 50), kBlue);
    EXPECT_EQ(p.At(90, 50), kRed);
    EXPECT_EQ(p.At(62, 50), kBlack);

    int cx = -1, cy = -1;
    // Measured from the corner the point is (2.7, 1.5), which falls in cell (2, 1).
    EXPECT_TRUE(map->WorldToCell({1.2f, 0.5f}, cx, cy));
    EXPECT_EQ(cx, 2);
    EXPECT_EQ(cy, 1);
    EXPECT_FALSE(map->WorldToCell({-2, 0}, cx, cy));
    EXPECT_NEAR(map->CellCenter(0, 0).x, -1, 1e-5f);
    EXPECT_NEAR(map->CellCenter(0, 0).y, -0.5f, 1e-5f);
    // Reading outside the map gives the same -1 as an empty cell.
    EXPECT_EQ(map->GetTile(5, 0), -1);

    // A tile with no sprite in the tileset is skipped and reported once.
    map->SetTile(1, 1, 7);
    s.world.Step();
    s.world.Step();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("level"), std::string::npos);
    EXPECT_NE(log.lines[0].find("tile 7"), std::string::npos);
    EXPECT_EQ(s.Frame().At(80, 40), kBlack);
}

TEST(RenderPixels, ScreenshotsAreIdenticalRunToRun) {
    const std::string first = TempFile("busy-1.png"), second = TempFile("busy-2.png");
    Pixels captured;
    // Each pass builds its own world from nothing, so state carried from run to run can't make the
    // files agree.
    for (const std::string& path : {first, second}) {
        Scene s;
        BuildBusyScene(s);
        for (int i = 0; i < 3; ++i) s.world.Step();
        ASSERT_TRUE(s.render.SaveScreenshot(path));
        // The width is still 0 only on the first pass, so this keeps the frame that the first file
        // should hold.
        if (captured.width == 0) s.render.CaptureFrame(captured);
    }
    const std::string a = ReadBytes(first), b = ReadBytes(second);
    // Two unreadable files would both come back empty and compare equal.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // The file holds the frame, and the frame is not blank.
    Pixels loaded;
    std::string error;
    ASSERT_TRUE(LoadPng(first, loaded, error)) << error;
    EXPECT_EQ(loaded, captured);
    // Counts pixels that differ from the background: 0.1, 0.2 and 0.3 of 255 round to 26, 51 and
    // 77.
    int painted = 0;
    for (int y = 0; y < loaded.height; ++y)
        for (int x = 0; x < loaded.width; ++x) painted += loaded.At(x, y) != Color32{26, 51, 77, 255};
    EXPECT_GT(painted, 300);
}

TEST(RenderPixels, ScreenshotErrorsAreReported) {
    ErrorLog log;
    Scene s;
    EXPECT_FALSE(s.render.SaveScreenshot(TempFile("never.png"))) << "no frame drawn yet";
    s.world.Step();
    EXPECT_FALSE(s.render.SaveScreenshot("/nonexistent-dir/shot.png"));
    // Both failures must log. The count is a lower limit, and the last line has to name the path
    // that failed.
    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_NE(log.lines.back().find("/nonexistent-dir/shot.png"), std::string::npos);
}

TEST(RenderPixels, OverlaysDrawOnTopInOutputPixels) {
    Scene s;
    s.Add("sprite", Solid(kRed));
    int calls = 0;
    // The callback adds to the list after the world's sprites, so its quad ends up on top.
    int id = s.render.AddOverlay([&](DrawList& list, const ScreenFit& fit) {
        ++calls;
        DrawCommand fill;
        // Covers x 78..82, y 43..47, inside the sprite's 75..85 by 40..50, which leaves red
        // showing beside it. No texture is set, so the quad shows its plain colour.
        fill.x = float(fit.viewport().x) + 78;
        fill.y = 43;
        fill.w = fill.h = 4;
        fill.color = {0, 1, 0, 1};
        list.commands.push_back(fill);
    });
    s.world.Step();
    EXPECT_EQ(s.Frame().At(80, 45), kGreen);
    EXPECT_EQ(s.Frame().At(76, 45), kRed);
    s.render.RemoveOverlay(id);
    s.world.Step();
    // Still one after two steps and several captures: capturing a frame does not call overlays
    // again, and a removed one is not called by the next step.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.Frame().At(80, 45), kRed);
}

TEST(RenderPixels, NoOutputModeStillDecidesVisibilityAndCanReplayAFrame) {
    Scene s;
    // Replaces the headless output that the scene's constructor chose, before anything is drawn.
    s.render.UseNoOutput(160, 90);
    auto* r = s.Add("sprite", Solid(kRed));
    s.world.Step();
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(s.render.lastDrawList().commands.size(), 1u);
    // The capture is made from the kept draw list, since this mode paints nothing during the step.
    EXPECT_EQ(s.Frame().At(80, 45), kRed);
}

TEST(RenderDebugLines, DrawnOverTheWorldForOneFrameOnlyWhileDebugDrawingIsOn) {
    Scene s;
    // Asked for while the switch is off, so it is discarded rather than kept until drawing is
    // turned on.
    s.render.DrawDebugLine({-4, 0}, {4, 0}, Color{0, 1, 0, 1});  // off: dropped
    s.world.Step();
    ExpectColour(s.Frame().At(80, 45), {0, 0, 0, 255});

    s.render.SetDebugDrawing(true);
    s.Add("under", Solid(kRed), {0, 0, 0});  // the line lies over sprites
    // Runs over pixels x 40..120 at y 45, crossing the sprite at x 75..85.
    s.render.DrawDebugLine({-4, 0}, {4, 0}, Color{0, 1, 0, 1});
    s.render.DrawDebugLine({0, -4}, {0, 4}, Color{0, 0, 1, 1});  // and turns: a vertical one
    s.world.Step();
    Pixels p = s.Frame();
    ExpectColour(p.At(60, 45), {0, 255, 0, 255});
    {
        SCOPED_TRACE("over the sprite");
        ExpectColour(p.At(77, 45), {0, 255, 0, 255});
    }
    // Inside the sprite but five pixels above one line and three left of the other, so a line
    // drawn too thick would show here.
    ExpectColour(p.At(77, 40), {255, 0, 0, 255});
    ExpectColour(p.At(80, 20), {0, 0, 255, 255});
    {
        SCOPED_TRACE("the line ends where it was asked to");
        ExpectColour(p.At(10, 45), {0, 0, 0, 255});
    }
    // No line was asked for since the last step, so this frame must have none.
    s.world.Step();
    p = s.Frame();
    {
        SCOPED_TRACE("gone the next frame unless asked again");
        ExpectColour(p.At(60, 45), {0, 0, 0, 255});
    }
    // The sprite shows again where the line had covered it.
    ExpectColour(p.At(77, 45), {255, 0, 0, 255});
}
