// Text: rasterised with the system's DejaVu Sans, aligned and wrapped in its
// rect, reused while unchanged; a missing font falls back, no font at all
// draws nothing and says so once.
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/UI/FontCache.h"
#include "Engine/UI/Text.h"
#include "Tests/Engine/UITestSupport.h"

using namespace uitest;

namespace {

// Line sizes and breaks come from the real font, so each test here asks this first and skips where
// the file is absent.
bool HaveSystemFont() { return std::filesystem::exists(FontCache::kSystemFont); }

// The base Scene is built before the canvas member, so the world already exists when AddCanvas
// runs.
struct TextScene : Scene {
    Canvas* canvas = AddCanvas("Canvas");
    // The rect is in canvas units from the bottom-left corner with y up, while the draw commands
    // the tests read have y down.
    Text* AddText(const std::string& s, Vec2 min, Vec2 size, int fontSize = 40) {
        auto* t = AddRect(&canvas->gameObject(), "Label", min, size)->gameObject().AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(fontSize);
        return t;
    }
};

}  // namespace

TEST(UIText, DrawsGlyphPixelsInsideItsRect) {
    if (!HaveSystemFont()) GTEST_SKIP() << "no " << FontCache::kSystemFont;
    TextScene s;
    // Replaces the scene's draw-list-only output, because CaptureFrame below needs real pixels.
    s.render.UseHeadless(320, 180);  // a quarter of the reference size: 40 units are 10 pixels
    // At a quarter scale this rect is x 0 to 160 and y 0 to 45 in the frame: its bottom at 540
    // units lands on (720 - 540) / 4 = 45.
    Text* t = s.AddText("HI", {0, 540}, {640, 180}, 160);
    t->SetColor({1, 0, 0, 1});
    s.world.Step();
    ASSERT_EQ(s.Commands().size(), 1u);
    const DrawCommand& c = s.Commands()[0];
    ASSERT_TRUE(c.texture);
    EXPECT_GT(c.h, 30);  // 160 units at a quarter: a 40-pixel font
    EXPECT_LT(c.h, 60);
    EXPECT_EQ(c.color, (Color{1, 0, 0, 1}));

    Pixels frame;
    ASSERT_TRUE(s.render.CaptureFrame(frame));
    int red = 0, elsewhere = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const Color32 p = frame.At(x, y);
            // Clearly red pixels only, so a faint smoothed edge counts neither as a letter nor as
            // a stray.
            const bool lit = p.r > 128 && p.g < 64 && p.b < 64;
            // The far edges are exclusive: a box at x 10 that is 50 wide holds columns 10 to 59.
            const bool inside = x >= int(c.x) && x < int(c.x + c.w) && y >= int(c.y) && y < int(c.y + c.h);
            if (lit && inside) ++red;
            if (lit && !inside) ++elsewhere;
        }
    EXPECT_GT(red, 100) << "the letters are drawn, in the text's colour";
    EXPECT_EQ(elsewhere, 0);
}

TEST(UIText, AlignmentPlacesLinesInTheRect) {
    if (!HaveSystemFont()) GTEST_SKIP() << "no " << FontCache::kSystemFont;
    struct Case {
        TextAlignH h;
        TextAlignV v;
    };
    // The first three pair the axes in step, and would still look consistent if horizontal and
    // vertical were mixed up; the fourth breaks that pattern.
    const Case cases[] = {{TextAlignH::Left, TextAlignV::Top},
                          {TextAlignH::Center, TextAlignV::Middle},
                          {TextAlignH::Right, TextAlignV::Bottom},
                          {TextAlignH::Center, TextAlignV::Top}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.h) << "," << int(k.v));
        TextScene s;
        // Pixel rect: x 100..700, y 120..420.
        Text* t = s.AddText("Level 7", {100, 300}, {600, 300});
        t->SetAlignment(k.h, k.v);
        s.world.Step();
        ASSERT_EQ(s.Commands().size(), 1u);
        const DrawCommand& c = s.Commands()[0];
        const float wantX = k.h == TextAlignH::Left ? 100 : k.h == TextAlignH::Right ? 700 - c.w : 400 - c.w / 2;
        EXPECT_NEAR(c.x, wantX, 1);
        // A line's box is its rasterised height, give or take the font's line gap.
        const float wantY = k.v == TextAlignV::Top ? 120 : k.v == TextAlignV::Bottom ? 420 - c.h : 270 - c.h / 2;
        // For a box 48 high the three answers are 120, 372 and 246, so two pixels of slack cannot
        // confuse them.
        EXPECT_NEAR(c.y, wantY, 2);
    }
}

TEST(UIText, WrapsToTheRectWidthAndKeepsNewlines) {
    if (!HaveSystemFont()) GTEST_SKIP() << "no " << FontCache::kSystemFont;
    TextScene s;
    Text* t = s.AddText("Do you want to exit the game now?\nYes", {0, 0}, {260, 400}, 32);
    s.world.Step();
    const std::vector<std::string> lines = t->lines();
    // At least two pieces of the wrapped sentence, plus the line after the newline.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "Yes");
    std::string joined;
    // Rejoins all lines but the last with the spaces the wrapping took out, which proves no word
    // was lost without fixing where the breaks fall. Writing i + 1 < size avoids the unsigned
    // wrap-around of size - 1 on an empty list.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) joined += (joined.empty() ? "" : " ") + lines[i];
    EXPECT_EQ(joined, "Do you want to exit the game now?");
    for (const DrawCommand& c : s.Commands()) EXPECT_LE(c.w, 260);
    // Lines go down the rect, one line skip apart.
    ASSERT_EQ(s.Commands().size(), lines.size());
    EXPECT_GT(s.Commands()[1].y, s.Commands()[0].y);

    // Now only the newline may split the text, however far the sentence runs past the 260 units.
    t->SetWrap(false);
    s.world.Step();
    EXPECT_EQ(t->lines(), (std::vector<std::string>{"Do you want to exit the game now?", "Yes"}));
}

TEST(UIText, RasterisedLinesAreReusedUntilTheTextChanges) {
    if (!HaveSystemFont()) GTEST_SKIP() << "no " << FontCache::kSystemFont;
    TextScene s;
    // Commands come in creation order, which the checks below rely on: index 0 is this label and
    // index 1 the other.
    Text* a = s.AddText("Gold 120", {0, 0}, {600, 100});
    Text* b = s.AddText("Gold 120", {0, 200}, {600, 100});
    s.world.Step();
    ASSERT_EQ(s.Commands().size(), 2u);
    // Texture ids are never reused, unlike the address of a freed texture.
    const std::uint64_t first = s.Commands()[0].texture->id();
    // Kept as a number because each Step replaces the draw list. One unit is one pixel in this
    // scene, so it can be compared with a command's height later.
    const float firstHeight = float(s.Commands()[0].texture->height());
    EXPECT_EQ(s.Commands()[1].texture->id(), first) << "same text, font and size: one texture";
    s.world.Step();
    EXPECT_EQ(s.Commands()[0].texture->id(), first);
    a->SetText("Gold 125");
    s.world.Step();
    EXPECT_NE(s.Commands()[0].texture->id(), first);
    b->SetFontSize(20);
    s.world.Step();
    EXPECT_NE(s.Commands()[1].texture->id(), first);
    EXPECT_LT(s.Commands()[1].h, firstHeight);
}

TEST(UIText, MissingFontFallsBackAndNoFontDrawsNothing) {
    if (!HaveSystemFont()) GTEST_SKIP() << "no " << FontCache::kSystemFont;
    TextScene s;
    // Has to be listening before the first Step, which is when the missing font is reported.
    ErrorLog log;
    Text* t = s.AddText("Hello", {0, 0}, {600, 100});
    t->SetFont("NoSuchFont");
    s.world.Step();
    // A second frame with the same missing font: the single log line expected below shows the
    // failure is not reported again.
    s.world.Step();
    EXPECT_EQ(s.Commands().size(), 1u) << "drawn with the default font";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Fonts/NoSuchFont.ttf"), std::string::npos) << log.lines[0];

    log.lines.clear();
    // This setting is static and outlives the scene, so it is put back before the checks, and
    // nothing in between may leave the test early.
    FontCache::SetDefaultFont("/nonexistent/None.ttf");
    t->SetFont("");
    // New text, so a line rasterised earlier cannot be reused and hide the missing font.
    t->SetText("Hello again");
    for (int i = 0; i < 3; ++i) s.world.Step();
    FontCache::SetDefaultFont("");
    EXPECT_TRUE(s.Commands().empty());
    EXPECT_EQ(log.lines.size(), 2u) << "the file and the text, each once, not each frame";
}
