// One tile drawn side by side (a tiled sprite, a run of equal tile-map cells) goes to the renderer as
// one quad of that tile repeated; the picture is the one the tiles make one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Render/RenderBackend.h"
#include "RenderTestSupport.h"

using namespace rendertest;

namespace {

constexpr int kScale = 3;  // output pixels a texel
constexpr int kWidth = 60, kHeight = 42;

// Four texels a tile, no two alike, so any misplaced texel shows: tile A at (0, 0), tile B at (2, 0).
std::shared_ptr<const Texture> Sheet() {
    static const auto sheet = [] {
        Pixels p(4, 2);
        const Color32 texels[8] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},  {255, 255, 0, 255},
                                   {255, 0, 255, 255}, {0, 255, 255, 255}, {128, 64, 0, 255}, {0, 64, 128, 255}};
        for (int i = 0; i < 8; ++i) p.Set(i % 4, i / 4, texels[i]);
        return Texture::FromPixels(std::move(p), "sheet");
    }();
    return sheet;
}

struct Tile {
    int column, row;  // in tiles of 6 x 6 pixels from the top-left
    bool b = false;   // tile B instead of A
    bool flipX = false;
    float alpha = 1;
    bool flash = false;
};

DrawCommand CommandOf(const Tile& t) {
    DrawCommand c;
    c.source = {t.b ? 2 : 0, 0, 2, 2};
    c.opaque = true;
    c.x = float(t.column * 2 * kScale), c.y = float(t.row * 2 * kScale);
    c.w = c.h = float(2 * kScale);
    c.flipX = t.flipX;
    c.color.a = t.alpha;
    if (t.flash) c.flashAmount = 0.5f;
    return c;
}

DrawList ListOf(const std::vector<Tile>& tiles) {
    DrawList list;
    list.outputWidth = kWidth, list.outputHeight = kHeight;
    list.viewport = {0, 0, kWidth, kHeight};
    list.background = Color::Black();
    for (const Tile& t : tiles) {
        DrawCommand c = CommandOf(t);
        c.texture = list.Hold(Sheet());
        list.commands.push_back(c);
    }
    return list;
}

// The picture the tiles make drawn one at a time, in order.
Pixels OneByOne(const std::vector<Tile>& tiles) {
    Pixels p(kWidth, kHeight, kBlack);
    const Pixels& sheet = Sheet()->pixels();
    for (const Tile& t : tiles) {
        const DrawCommand c = CommandOf(t);
        for (int y = int(c.y); y < int(c.y + c.h); ++y)
            for (int x = int(c.x); x < int(c.x + c.w); ++x) {
                int tx = (x - int(c.x)) / kScale, ty = (y - int(c.y)) / kScale;
                if (t.flipX) tx = 1 - tx;
                const Color32 texel = sheet.At(c.source.x + tx, ty), under = p.At(x, y);
                auto mix = [&](std::uint8_t a, std::uint8_t b) {
                    return std::uint8_t(std::lround(a * t.alpha + b * (1 - t.alpha)));
                };
                Color32 out{mix(texel.r, under.r), mix(texel.g, under.g), mix(texel.b, under.b), 255};
                if (t.flash)
                    out = {std::uint8_t((out.r + 255) / 2), std::uint8_t((out.g + 255) / 2),
                           std::uint8_t((out.b + 255) / 2), 255};
                p.Set(x, y, out);
            }
    }
    return p;
}

std::vector<Tile> Grid(int columns, int rows, bool up, bool left) {
    std::vector<Tile> tiles;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            tiles.push_back({left ? columns - 1 - i : i, up ? rows - 1 - j : j, false, left});
    return tiles;
}

void ExpectSamePicture(const Pixels& got, const Pixels& want) {
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            const Color32 g = got.At(x, y), w = want.At(x, y);
            if (std::abs(g.r - w.r) > 1 || std::abs(g.g - w.g) > 1 || std::abs(g.b - w.b) > 1) {
                if (wrong++ == 0) firstX = x, firstY = y;
            }
        }
    EXPECT_EQ(wrong, 0) << "first at (" << firstX << ", " << firstY << ")";
}

}  // namespace

TEST(RenderTileBlocks, OneTileSideBySideIsOneQuadAndThePictureOfTheTiles) {
    struct Case {
        const char* what;
        std::vector<Tile> tiles;
        std::size_t quads;
    };
    std::vector<Tile> unequalRows = Grid(4, 1, false, false);
    for (int i = 0; i < 3; ++i) unequalRows.push_back({i, 1});
    // See-through rows with an opaque B drawn between them where the second row goes over it.
    std::vector<Tile> betweenRows;
    for (int i = 0; i < 4; ++i) betweenRows.push_back({i, 0, false, false, 0.5f});
    betweenRows.push_back({1, 1, true});
    for (int i = 0; i < 4; ++i) betweenRows.push_back({i, 1, false, false, 0.5f});
    const Case cases[] = {
        {"a row", Grid(5, 1, false, false), 1},
        {"a column", Grid(1, 6, false, false), 1},
        {"rows going down", Grid(4, 3, false, false), 1},
        {"rows going up, as a tiled sprite draws them", Grid(5, 4, true, false), 1},
        {"mirrored tiles going left", Grid(3, 2, false, true), 1},
        {"a second row shorter", unequalRows, 2},
        {"another tile in the row", {{0, 0}, {1, 0}, {2, 0, true}, {3, 0}, {4, 0}}, 3},
        {"another tile drawn between the rows", betweenRows, 3},
        {"a gap in the row", {{0, 0}, {1, 0}, {3, 0}, {4, 0}}, 2},
        {"a tile of another tint", {{0, 0}, {1, 0}, {2, 0, false, false, 0.5f}, {3, 0}}, 3},
        {"a flashing tile", {{0, 0}, {1, 0, false, false, 1, true}, {2, 0}}, 4},
        {"a see-through row", {{0, 0, false, false, 0.5f}, {1, 0, false, false, 0.5f}, {2, 0, false, false, 0.5f}}, 1},
        {"not side by side but on top", {{2, 2, false, false, 0.5f}, {2, 2, false, false, 0.5f}}, 2},
    };
    std::string error;
    auto backend = MakeSoftwareBackend(kWidth, kHeight, error);
    ASSERT_TRUE(backend) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend->Draw(ListOf(c.tiles));
        EXPECT_EQ(backend->stats().quads, c.quads);
        Pixels got;
        ASSERT_TRUE(backend->Capture(got));
        ExpectSamePicture(got, OneByOne(c.tiles));
    }
}

TEST(RenderTileBlocks, TilesUnderALaterOpaqueQuadBreakTheBlock) {
    // Four tiles in a row, the third under an opaque B drawn after: the first two go as one quad, the
    // third is left out, the fourth goes alone.
    const std::vector<Tile> tiles = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 0, true}};
    std::string error;
    auto backend = MakeSoftwareBackend(kWidth, kHeight, error);
    ASSERT_TRUE(backend) << error;
    backend->Draw(ListOf(tiles));
    EXPECT_EQ(backend->stats().hidden, 1u);
    EXPECT_EQ(backend->stats().quads, 3u);
    Pixels got;
    ASSERT_TRUE(backend->Capture(got));
    ExpectSamePicture(got, OneByOne(tiles));
}

TEST(RenderTileBlocks, ALargerBlockOfATileAlreadyRepeatedIsDrawnWhole) {
    // The repeated tile's texture is made for the first block and must grow for a larger one later.
    std::string error;
    auto backend = MakeSoftwareBackend(kWidth, kHeight, error);
    ASSERT_TRUE(backend) << error;
    for (const auto& tiles : {Grid(2, 1, false, false), Grid(10, 7, true, false), Grid(3, 2, false, false)}) {
        SCOPED_TRACE(tiles.size());
        backend->Draw(ListOf(tiles));
        EXPECT_EQ(backend->stats().quads, 1u);
        Pixels got;
        ASSERT_TRUE(backend->Capture(got));
        ExpectSamePicture(got, OneByOne(tiles));
    }
}
