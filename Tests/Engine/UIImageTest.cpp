// Images: a sliced skin keeps its borders and stretches its middle, each piece from its own texels.
#include <gtest/gtest.h>

#include "Engine/Render/Sprite.h"
#include "UITestSupport.h"

using namespace uitest;

TEST(UIImage, ASlicedSkinKeepsItsBordersAndItsSolidPiecesAreOpaque) {
    // A 6x6 skin with 2-texel borders: see-through corners, solid edges and middle.
    Pixels p(6, 6, Color32{200, 100, 50, 255});
    for (int x : {0, 1, 4, 5})
        for (int y : {0, 1, 4, 5}) p.Set(x, y, Color32{200, 100, 50, 0});
    auto skin = Sprite::Whole(Texture::FromPixels(std::move(p), "skin"), {0.5f, 0.5f}, 1);
    ASSERT_FALSE(skin->opaque);
    Scene s;
    Canvas* canvas = s.AddCanvas("Canvas");
    Image* panel = s.AddImage(&canvas->gameObject(), "Panel", {100, 100}, {300, 50});
    panel->SetSprite(skin);
    panel->SetType(ImageType::Sliced);
    panel->SetBorder(2, 2, 2, 2);
    panel->SetPixelsPerUnitMultiplier(4);  // 8-pixel borders
    s.world.Step();
    const auto& commands = s.Commands();
    ASSERT_EQ(commands.size(), 9u);
    struct Piece {
        RectInt source;
        float x, y, w, h;
        bool opaque;
    };
    // Rows top first: the output's y runs down, the panel's top at 720 - 150.
    const Piece want[9] = {
        {{0, 0, 2, 2}, 100, 570, 8, 8, false},   {{2, 0, 2, 2}, 108, 570, 284, 8, true},
        {{4, 0, 2, 2}, 392, 570, 8, 8, false},   {{0, 2, 2, 2}, 100, 578, 8, 34, true},
        {{2, 2, 2, 2}, 108, 578, 284, 34, true}, {{4, 2, 2, 2}, 392, 578, 8, 34, true},
        {{0, 4, 2, 2}, 100, 612, 8, 8, false},   {{2, 4, 2, 2}, 108, 612, 284, 8, true},
        {{4, 4, 2, 2}, 392, 612, 8, 8, false},
    };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const DrawCommand& c = commands[std::size_t(i)];
        EXPECT_EQ(c.source.x, want[i].source.x);
        EXPECT_EQ(c.source.y, want[i].source.y);
        EXPECT_EQ(c.source.w, want[i].source.w);
        EXPECT_EQ(c.source.h, want[i].source.h);
        EXPECT_FLOAT_EQ(c.x, want[i].x);
        EXPECT_FLOAT_EQ(c.y, want[i].y);
        EXPECT_FLOAT_EQ(c.w, want[i].w);
        EXPECT_FLOAT_EQ(c.h, want[i].h);
        EXPECT_EQ(c.opaque, want[i].opaque);
    }
}
