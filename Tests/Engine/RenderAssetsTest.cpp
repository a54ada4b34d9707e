// Textures, sprite sheets and sprite paths ("Art/hero.png#idle_0") under the assets root.
#include <gtest/gtest.h>

#include "Tests/TempPath.h"

#include <filesystem>
#include <fstream>

#include "Engine/Render/SpriteAssets.h"
#include "Engine/Render/SpriteRef.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Resources/SceneManager.h"
#include "RenderTestSupport.h"

using namespace rendertest;

namespace {

// Joined by the compiler from two neighbouring literals, so the macro has to be a string literal.
const std::string kDir = FLOORBOUND_FIXTURES "/Render";

// Points the assets root at the fixtures for one test, the way the runner does: through the store.
struct FixtureRoot {
    // Initialised before the constructor's body runs, so it holds the root from before the change.
    std::string previous = ResourceStore::assetsRoot();
    FixtureRoot() { ResourceStore::SetAssetsRoot(FLOORBOUND_FIXTURES); }
    ~FixtureRoot() {
        ResourceStore::SetAssetsRoot(previous);
        // The sprites' own root is reset as well, because one test here changes it and a failed
        // assertion could leave that test early.
        SpriteAssets::SetAssetsRoot("");
    }
};

}  // namespace

TEST(RenderAssets, SpritesComeFromTheSheetBesideTheImage) {
    FixtureRoot root;
    struct Case {
        // Relative to the assets root; the part after # picks a sprite from the sheet, and without
        // it the whole image is meant.
        const char* path;
        RectInt rect;
        Vec2 pivot;
        float ppu;
    };
    const Case cases[] = {
        {"Render/sheet.png#red", {0, 0, 2, 2}, {0.5f, 0}, 2},
        {"Render/sheet.png#duo", {2, 0, 2, 2}, {0.5f, 0.5f}, 2},   // pivot defaults to the centre
        {"Render/sheet.png#fine", {2, 0, 2, 2}, {0.5f, 0.5f}, 4},  // its own pixels per unit
        {"Render/sheet.png", {0, 0, 4, 2}, {0.5f, 0.5f}, 2},       // the whole image, at the sheet's scale
        {"Render/plain.png", {0, 0, 2, 2}, {0.5f, 0.5f}, 16},      // no sheet at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto s = SpriteAssets::LoadSprite(c.path, error);
        // Stops before the null sprite is read and shows the loader's reason.
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->rect, c.rect);
        EXPECT_EQ(s->pivot, c.pivot);
        EXPECT_FLOAT_EQ(s->pixelsPerUnit, c.ppu);
    }
    std::string error;
    auto red = SpriteAssets::LoadSprite("Render/sheet.png#red", error);
    auto duo = SpriteAssets::LoadSprite("Render/sheet.png#duo", error);
    EXPECT_EQ(red->texture, duo->texture) << "one texture per image, cached";
    // Both pixels lie in duo's half of the sheet but are read through red's texture: a sprite is a
    // rectangle on the shared image, not a cut-out copy.
    EXPECT_EQ(red->texture->pixels().At(2, 0), kGreen);
    EXPECT_EQ(red->texture->pixels().At(3, 1), kBlue);
    // 2 x 2 pixels at 2 pixels per unit make 1 x 1 units.
    EXPECT_EQ(red->size(), (Vec2{1, 1}));
    // Absolute paths bypass the root.
    EXPECT_TRUE(SpriteAssets::LoadSprite(kDir + "/sheet.png#duo", error)) << error;
}

TEST(RenderAssets, BadPathsAndSheetsSayWhatIsWrong) {
    FixtureRoot root;
    const std::string broken = TestTempPath("floorbound-broken-sheet");
    // Does not fail when the directory is left from an earlier run; the copy below overwrites for
    // the same reason.
    std::filesystem::create_directories(broken);
    std::filesystem::copy_file(kDir + "/plain.png", broken + "/art.png",
                               std::filesystem::copy_options::overwrite_existing);
    // The temporary stream closes at the end of the statement, so the cut-off JSON is on disk
    // before it is loaded.
    std::ofstream(broken + "/art.json") << "{ \"sprites\": { \"a\": { \"rect\": [0, 0, 1] ";
    struct Case {
        std::string path;
        // All of these must appear in the one message, so that it names both the file and the
        // fault.
        std::vector<std::string> mentions;
    };
    const std::vector<Case> cases = {
        {"Render/sheet.png#nope", {"sheet.json", "'nope'"}},
        {"Render/plain.png#a", {"no sprite sheet", "plain.json"}},
        {"Render/missing.png", {"missing.png"}},
        {"Render/missing.png#a", {"missing.json"}},
        {"Render/badsheet.png#outside", {"badsheet.json", "'outside'", "outside the 2x2 texture"}},
        {"#red", {"names no image"}},
        {broken + "/art.png#a", {"art.json", "not a JSON object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Empty for every row, so text from the row before cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(SpriteAssets::LoadSprite(c.path, error));
        for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    }
}

TEST(RenderAssets, SpriteRefLoadsByPathAndDrawsAtItsPivot) {
    FixtureRoot root;
    SpriteRef empty;
    std::string error;
    EXPECT_TRUE(empty.Load(error)) << "an empty path is no sprite, not an error";
    EXPECT_FALSE(empty);
    // Construction only stores the path; the bad name comes to light in Load.
    SpriteRef bad("Render/sheet.png#nope");
    EXPECT_FALSE(bad.Load(error));
    EXPECT_FALSE(bad);

    // The red sprite is 1 x 1 units with its pivot at the bottom centre: at the origin it covers
    // x -0.5..0.5 and y 0..1, which are pixels x 75..85 and y 35..45.
    Scene s;
    SpriteRenderer* r = s.Add("hero", nullptr);
    ASSERT_TRUE(r->SetSprite("Render/sheet.png#red"));
    EXPECT_EQ(r->spriteRef().path(), "Render/sheet.png#red");
    s.world.Step();
    Pixels p = s.Frame();
    EXPECT_EQ(p.At(80, 40), kRed);
    // Tells the pivot apart: with a centred one the sprite would cover y 40..50 and this pixel
    // would be red.
    EXPECT_EQ(p.At(80, 47), kBlack);
    EXPECT_EQ(p.At(73, 40), kBlack);

    // Starts only now, so the single line expected below belongs to the failed SetSprite.
    ErrorLog log;
    EXPECT_FALSE(r->SetSprite("Render/sheet.png#nope"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("hero"), std::string::npos);
    // A failed change drops the red sprite as well, so the renderer does not go on showing the old
    // picture under a new path.
    EXPECT_FALSE(r->sprite());
}

TEST(RenderAssets, SpritesFollowTheStoresRootUnlessGivenTheirOwn) {
    FixtureRoot root;
    EXPECT_EQ(SpriteAssets::Resolve("Render/sheet.png"), FLOORBOUND_FIXTURES "/Render/sheet.png");
    // Ends in a slash on purpose, and paths must still resolve.
    SpriteAssets::SetAssetsRoot(FLOORBOUND_FIXTURES "/Render/");
    std::string error;
    EXPECT_TRUE(SpriteAssets::LoadSprite("sheet.png#red", error)) << error;
    // Under this root the path would mean Render/Render/sheet.png, which shows that the sprites'
    // own root replaces the store's and is not searched in addition to it.
    EXPECT_FALSE(SpriteAssets::LoadSprite("Render/sheet.png#red", error));
    SpriteAssets::SetAssetsRoot("");
    EXPECT_TRUE(SpriteAssets::LoadSprite("Render/sheet.png#red", error)) << error;
}

TEST(RenderAssets, ASceneDocumentDrawsItsCameraSpritesAndTiles) {
    FixtureRoot root;
    World w;
    // Chosen before the scene loads and the first step draws, so the frame has a known size of 160
    // x 90 for the pixel checks.
    w.GetSystem<RenderSystem>().UseHeadless(160, 90);
    ASSERT_TRUE(w.GetSystem<SceneManager>().LoadSceneFile(kDir + "/scene.json"));
    w.Step();
    Pixels p;
    ASSERT_TRUE(w.GetSystem<RenderSystem>().CaptureFrame(p));
    EXPECT_EQ(p.At(80, 42), kRed) << "the hero in the foreground covers the backdrop";
    EXPECT_EQ(p.At(65, 42), kGreen) << "backdrop tiles: green top row";
    EXPECT_EQ(p.At(65, 47), kBlue) << "backdrop tiles: blue bottom row";
    EXPECT_EQ(p.At(70, 57), kGreen);
    EXPECT_EQ(p.At(70, 62), kBlue);
    EXPECT_EQ(p.At(80, 60), kBlack) << "an empty cell";
    EXPECT_EQ(p.At(90, 60), kRed);
    EXPECT_EQ(p.At(20, 20), kBlack);

    // Created after the good scene, so it collects errors from the broken one alone.
    ErrorLog log;
    World broken;
    EXPECT_FALSE(broken.GetSystem<SceneManager>().LoadSceneFile(kDir + "/badsprite.json"));
    // Guards front(), which is undefined on an empty list.
    ASSERT_FALSE(log.lines.empty());
    const std::string& line = log.lines.front();
    // One line must lead from the file to the object, its field and the sprite name that was not
    // found.
    for (const char* m : {"badsprite.json", "Hero", "sprite", "'nope'"})
        EXPECT_NE(line.find(m), std::string::npos) << line;
}
