// Quads no pixel of the picture comes from are left out: under later opaque quads, or off the viewport.
#include <gtest/gtest.h>

#include <iterator>

#include "Engine/Render/HiddenQuads.h"
#include "Engine/Render/RenderBackend.h"
#include "RenderTestSupport.h"

using namespace rendertest;

namespace {

// Pins down which quads the finder may drop and proves that dropping them leaves the picture
// unchanged. One test hands lists of plain rectangles to the finder and reads back one flag per
// quad. The other steps a whole scene, then checks the render counters against the captured
// pixels. Position in a list is draw order, so a quad can be hidden only by those after it.
struct Quad {
    float x, y, w, h;
    bool opaque = true;
    float alpha = 1;
    float angle = 0;
    // Such a quad is judged against the whole output, not just the viewport, so it can show in the
    // bars.
    bool overBars = false;
};

// The default viewport fills the 160 x 90 output; {20, 0, 120, 90} leaves bars at x 0..20 and
// 140..160.
DrawList ListOf(std::initializer_list<Quad> quads, RectInt viewport = {0, 0, 160, 90}) {
    static const auto texture = Texture::FromPixels(Pixels(1, 1, kWhite), "texel");
    DrawList list;
    list.outputWidth = 160;
    list.outputHeight = 90;
    list.viewport = viewport;
    for (const Quad& q : quads) {
        DrawCommand c;
        c.texture = list.Hold(texture);
        c.source = {0, 0, 1, 1};
        // Taken from the case, not from the texture: the one shared texel is solid white, so
        // "see-through texels" rests on this flag alone.
        c.opaque = q.opaque;
        c.x = q.x, c.y = q.y, c.w = q.w, c.h = q.h;
        c.angle = q.angle;
        c.color.a = q.alpha;
        c.overBars = q.overBars;
        list.commands.push_back(c);
    }
    return list;
}

}  // namespace

TEST(RenderHidden, AQuadIsLeftOutOnlyWhenLaterOpaquePixelsTakeInAllOfIt) {
    struct Case {
        const char* what;
        DrawList list;  // the first quad is the one asked about
        bool hidden;
    };
    // Edges count as rounded pixels: 20.4 to 29.6 and 20.2 to 29.6 both become 20..30, so that
    // cover is complete, while 19.4 rounds to 19 and leaves a column showing. In the gap case the
    // covers take 20..24 and 25..30, so column 24 is open. In the last case the viewport cuts the
    // cover to 20..40, and the control's 10..20 stays in sight.
    const Case cases[] = {
        {"under one opaque quad", ListOf({{20, 20, 10, 10}, {15, 15, 20, 20}}), true},
        {"under two that meet", ListOf({{20, 20, 10, 10}, {20, 20, 5, 10}, {25, 20, 5, 10}}), true},
        {"under four in a square, each a corner",
         ListOf({{20, 20, 10, 10}, {10, 10, 15, 15}, {25, 10, 15, 15}, {10, 25, 15, 15}, {25, 25, 15, 15}}), true},
        {"a column of pixels uncovered", ListOf({{20, 20, 10, 10}, {20, 20, 4, 10}, {25, 20, 5, 10}}), false},
        {"edges rounding to the same pixel", ListOf({{20.4f, 20, 9.2f, 10}, {20.2f, 20, 9.4f, 10}}), true},
        {"an edge rounding past the cover", ListOf({{19.4f, 20, 10, 10}, {20, 20, 10, 10}}), false},
        {"partly covered", ListOf({{20, 20, 10, 10}, {22, 20, 10, 10}}), false},
        {"the cover is drawn first", ListOf({{15, 15, 20, 20}, {20, 20, 10, 10}}), false},
        {"see-through texels", ListOf({{20, 20, 10, 10}, {15, 15, 20, 20, false}}), false},
        {"see-through tint", ListOf({{20, 20, 10, 10}, {15, 15, 20, 20, true, 0.99f}}), false},
        {"a turned cover", ListOf({{20, 20, 10, 10}, {15, 15, 20, 20, true, 1, 1}}), false},
        {"a turned quad under a cover is drawn still", ListOf({{20, 20, 10, 10, true, 1, 30}, {0, 0, 160, 90}}), false},
        {"outside the viewport", ListOf({{170, 20, 10, 10}}), true},
        {"partly outside, the rest covered", ListOf({{150, 20, 20, 10}, {140, 10, 20, 20}}), true},
        {"in the bars", ListOf({{0, 20, 10, 10}}, {20, 0, 120, 90}), true},
        {"a control over the bars", ListOf({{0, 20, 10, 10, true, 1, 0, true}}, {20, 0, 120, 90}), false},
        {"a control under another over the bars",
         ListOf({{0, 20, 10, 10, true, 1, 0, true}, {0, 15, 20, 20, true, 1, 0, true}}, {20, 0, 120, 90}), true},
        {"under a picture quad that the viewport cuts",
         ListOf({{10, 20, 20, 10, true, 1, 0, true}, {0, 15, 40, 20}}, {20, 0, 120, 90}), false},
    };
    // Finder and result are reused across cases of different lengths, so anything left from the
    // case before would show up here.
    HiddenQuads finder;
    std::vector<char> hidden;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        finder.Find(c.list, hidden);
        ASSERT_EQ(hidden.size(), c.list.commands.size());
        EXPECT_EQ(hidden[0] != 0, c.hidden);
        // The covering quads must themselves stay, or the spot would be left unpainted.
        for (std::size_t i = 1; i < hidden.size(); ++i) EXPECT_FALSE(hidden[i]) << "quad " << i;
    }
}

TEST(RenderHidden, TheCanvasDrawsThePictureWithoutTheHiddenQuads) {
    // A sky of tiles under a row of opaque ground cells and a see-through cloud: the tiles under the
    // ground are not drawn, the ones under the cloud are, and the picture is the same.
    Scene s;
    auto* sky = s.Add("sky", Solid(kBlue));
    sky->SetDrawMode(SpriteDrawMode::Tiled);
    sky->SetSize({16, 9});
    sky->SetSortingOrder(-10);
    // Centres run from -7.5 to 7.5 at y -4, which fills pixel rows 80..90 exactly: the lowest of
    // the nine tile rows.
    for (int x = -8; x < 8; ++x) s.Add("ground", Solid(kGreen), {x + 0.5f, -4, 0});
    auto* cloud = s.Add("cloud", Solid(kWhite), {0, 2, 0});
    cloud->SetColor({1, 1, 1, 0.5f});
    s.world.Step();
    const RenderStats& stats = s.render.lastStats();
    // Hidden quads still count as commands; only the quad and fill counters leave them out.
    EXPECT_EQ(stats.commands, 16u * 9 + 16 + 1);
    EXPECT_EQ(stats.hidden, 16u) << "the sky's bottom row";
    EXPECT_EQ(stats.quads, 1u + 16 + 1) << "the rest of the sky as one quad, each ground cell (a texture each), the cloud";
    // The sky keeps 160 x 80 = 12800 pixels and the ground adds 16 x 100 = 1600, which makes
    // 14400.
    EXPECT_DOUBLE_EQ(stats.opaqueFill, 160.0 * 90) << "each pixel drawn once, the ground's and the rest of the sky's";
    EXPECT_DOUBLE_EQ(stats.blendedFill, 100.0);
    Pixels p = s.Frame();
    EXPECT_EQ(p.At(5, 85), kGreen);
    EXPECT_EQ(p.At(5, 75), kBlue);
    // Centre of the cloud, which covers x 75..85, y 20..30. Half white over blue gives 127.5 in
    // red and green and leaves blue at 255.
    const Color32 veiled = p.At(80, 25);
    EXPECT_NEAR(veiled.r, 128, 1);
    EXPECT_NEAR(veiled.g, 128, 1);
    EXPECT_EQ(veiled.b, 255);
}
