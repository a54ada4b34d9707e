// The titled levels and the level screen: the catalogue of titles, the chapter
// line in Roman numerals, the typewriter's pace, a screen without its spot, and
// the authored introduction scene typed through to the main screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game/LevelRepository.h"
#include "Scripts/Game/LevelScreen.h"
#include "Scripts/Presentation/Audio/AudioManager.h"
#include "Scripts/UI/HandIndicatorController.h"
#include "Scripts/UI/TextWriterUI.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace flowtest;

namespace {

// The catalogue's values are 257 to 265 and 272, so 300 has no entry and its title comes back
// empty.
constexpr LevelId kNotALevel = static_cast<LevelId>(300);

// Covers a screen built in code as well as the authored scene. A test steps the world, watches the
// two labels and the hand, and takes the appearance of the scene loader as the sign that the
// screen has finished and asked for its level.
class LevelScreenTest : public FlowTest {
protected:
    engine::Text* chapter = nullptr;
    engine::Text* title = nullptr;
    HandIndicatorController* hand = nullptr;
    // Runs parallel to the screen's levelPoints: spots[i] is the object behind levelPoints[i].
    std::vector<engine::Object*> spots;
    // Made in memory, without a file. The test of the missing spot compares clip pointers to know
    // that it is this music that plays.
    engine::AudioClipRef music{engine::AudioClip::Silent("Intro", 30)};

    void SetUp() override {
        FlowTest::SetUp();
        // The titled levels are not scenes, and asking for one leads to the main screen, so that
        // scene needs a file here.
        WriteScene("MainScreen", Menu());
    }
    void TearDown() override {
        // ResetStatics does not touch this class-wide handle. It is cleared here so that LoadAsked
        // is false when the next test begins.
        SceneHelper::_instace.Reset();
        FlowTest::TearDown();
    }

    // Returns the text and hands back the writer through `writer`; both sit on the same object.
    engine::Text* Label(const char* name, TextWriterUI*& writer) {
        engine::Object* object = world->CreateObject(name);
        engine::Text* text = object->AddComponent<engine::Text>();
        // Text that no screen would type, so a test can tell a cleared label ("") from one that
        // was never touched.
        text->SetText("left over");
        writer = object->AddComponent<TextWriterUI>();
        return text;
    }
    // A screen built in code: one spot per level given, 1 unit apart, at y = 2.
    LevelScreen* Build(LevelId current, const std::vector<LevelId>& levels) {
        // The component is added first and filled in afterwards, which works because the screen
        // looks at these fields on its first tick. Everything has to be set before the test's
        // first Step.
        LevelScreen* screen = world->CreateObject("Level Screen")->AddComponent<LevelScreen>();
        screen->currentLevelId = current;
        screen->music = music;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            engine::Object* spot = world->CreateObject("Spot " + std::to_string(i + 1));
            // The x coordinate equals the index, so the hand's position names the spot it stands
            // on: the third spot is at x = 2.
            spot->transform().SetPosition({static_cast<float>(i), 2, 0});
            spots.push_back(spot);
            screen->levelPoints.push_back({engine::Handle<engine::Object>(spot), levels[i]});
        }
        TextWriterUI* writer = nullptr;
        chapter = Label("Chapter", writer);
        screen->chapterText = writer;
        title = Label("Title", writer);
        screen->levelNameText = writer;
        hand = world->CreateObject("Hand")->AddComponent<HandIndicatorController>();
        screen->handIndicatorController = hand;
        return screen;
    }
    // The scene loader exists only once someone asked it for a scene.
    static bool LoadAsked() { return static_cast<bool>(SceneHelper::_instace); }
};

// Listed in chapter order, which is also the order of the spots in the authored introduction; that
// test compares the two index by index.
const std::vector<LevelId> kTenLevels = {
    LevelId::CursedForest, LevelId::TheVillage,     LevelId::TheClockTower, LevelId::TheBridge,
    LevelId::TheCave,      LevelId::TheMountains,   LevelId::CastleEntrance, LevelId::MainTower,
    LevelId::BigRoom,      LevelId::BeastTower};

}  // namespace

TEST(LevelRepository, HoldsTheTenTitledLevelsInChapterOrder) {
    struct Case {
        int value;
        const char* title;
    };
    const Case table[] = {{257, "Cursed Forest"},  {258, "The Village"},     {259, "The Clock Tower"},
                          {260, "The Bridge"},     {261, "The Cave"},        {262, "The Mountains"},
                          {263, "Castle Entrance"}, {264, "Main Tower"},     {265, "Big Room"},
                          {272, "The Beast Tower"}};
    const std::vector<LevelData>& all = LevelRepository::GetAllLevels();
    // Stops the test on a wrong size, because the loop below indexes the table by the catalogue's
    // length.
    ASSERT_EQ(all.size(), std::size(table));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(table[i].title);
        EXPECT_EQ(static_cast<int>(all[i].levelId), table[i].value);
        EXPECT_EQ(all[i].levelName, table[i].title);
        EXPECT_EQ(all[i].levelDescription, "");
        EXPECT_EQ(LevelRepository::GetLevelData(static_cast<LevelId>(table[i].value)).levelName, table[i].title);
    }
    // Compares addresses, not contents: a list rebuilt or copied on each call could have equal
    // entries and still fail.
    EXPECT_EQ(&LevelRepository::GetAllLevels(), &all) << "built once, not per call";
    // 266 is the gap before BeastTower; neither it nor 0 is a level.
    for (int unknown : {266, 0, 271, 273}) {
        // An unknown id gives a blank record rather than an error. 271 and 273 are the neighbours
        // on either side of BeastTower (272).
        const LevelData data = LevelRepository::GetLevelData(static_cast<LevelId>(unknown));
        EXPECT_EQ(data.levelName, "") << unknown;
        EXPECT_EQ(data.levelDescription, "") << unknown;
    }
}

TEST(LevelScreenRoman, NumbersTwoToTenAndEverythingElseIsOne) {
    // Both edges of the range are covered: 10 still has its numeral, while 11, 0, negative and
    // large numbers all fall back to "I", the same text as 1.
    const std::pair<int, const char*> table[] = {{1, "I"},   {2, "II"},  {3, "III"},  {4, "IV"},  {5, "V"},
                                                 {6, "VI"},  {7, "VII"}, {8, "VIII"}, {9, "IX"},  {10, "X"},
                                                 {11, "I"},  {0, "I"},   {-3, "I"},   {40, "I"}};
    for (const auto& [number, roman] : table) EXPECT_EQ(LevelScreen::GetRomanNumber(number), roman) << number;
}

// The third spot is chapter III; an eleventh spot has no numeral of its own and reads I.
struct ChapterCase {
    std::size_t spot;  // from 0
    const char* line;
    const char* title;
};
class LevelScreenChapter : public LevelScreenTest, public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(LevelScreenChapter, ChapterLineCountsTheSpotsPlace) {
    const ChapterCase& c = GetParam();
    std::vector<LevelId> levels = kTenLevels;
    // An eleventh spot, at index 10, whose id has no title. It exercises both fallbacks at once.
    levels.push_back(kNotALevel);
    LevelScreen* screen = Build(levels[c.spot], levels);
    // The loader must not exist yet, or the wait below would end at once with the labels still
    // untyped.
    ASSERT_FALSE(LoadAsked());
    Step();
    // The chapter is the spot's place in levelPoints counted from 1, not something read from the
    // level id: index 2 gives 3.
    EXPECT_EQ(screen->chapterNumber, static_cast<int>(c.spot) + 1);
    EXPECT_EQ(screen->currentLevelPointData.transformPoint.get(), spots[c.spot]);
    const engine::Vec3 at = hand->transform().position();
    EXPECT_FLOAT_EQ(at.x, static_cast<float>(c.spot));
    EXPECT_FLOAT_EQ(at.y, 2);
    EXPECT_EQ(title->text(), "") << "cleared before the chapter line is typed";
    // The labels are read in the very frame the load is asked for, when both lines have been typed
    // in full.
    ASSERT_TRUE(StepUntil([&] { return LoadAsked(); }, 5));
    EXPECT_EQ(chapter->text(), c.line);
    EXPECT_EQ(title->text(), c.title);
}

// Index 10 makes chapter 11, which reads "I", and level 300 has no name, so its title stays empty.
INSTANTIATE_TEST_SUITE_P(Spots, LevelScreenChapter,
                         ::testing::Values(ChapterCase{2, "Chapter III", "The Clock Tower"},
                                           ChapterCase{10, "Chapter I", ""}));

// One character every 0.03 s: the Nth shows no sooner than (N - 1) x 0.03 s after the
// first, and a frame late at most per character; the title starts after the chapter's
// last wait, and the load comes delayLoadDuration after the title's.
TEST_F(LevelScreenTest, TypesAtTheTypewritersPaceThenWaitsBeforeLoading) {
    LevelScreen* screen = Build(LevelId::TheVillage, kTenLevels);
    // Set before the first Step, and used again as the 0.5 in the bounds on the load time.
    screen->delayLoadDuration = 0.5f;
    Step();
    // Taken after the first Step, which already shows the "C". All later times are measured from
    // that first character, so chapterShown starts out with this one entry.
    const double start = world->time().time;
    std::vector<double> chapterShown{start}, titleShown;  // when each length first appeared
    double loadAt = -1;
    ASSERT_EQ(chapter->text(), "C");
    // A ceiling for a screen that never finishes. The 21 characters take at most 21 x (0.03 +
    // 1/60) s, about 0.98 s, and the delay adds 0.5 s, so a working screen is done well before 3
    // s.
    while (world->time().time - start < 3) {
        Step();
        // Entry n - 1 is the time at which a length of n was first seen; at most one entry is
        // added per frame.
        if (chapter->text().size() > chapterShown.size()) chapterShown.push_back(world->time().time);
        if (title->text().size() > titleShown.size()) titleShown.push_back(world->time().time);
        if (LoadAsked()) {
            loadAt = world->time().time;
            break;
        }
    }
    // kSlack only absorbs floating-point rounding. The allowance for late frames is kFrame, added
    // once per character.
    constexpr double kFrame = engine::Time::kFrameStep, kChar = TextWriterUI::kCharacterDelay, kSlack = 1e-6;
    EXPECT_EQ(chapter->text(), "Chapter II");
    EXPECT_EQ(title->text(), "The Village");
    ASSERT_EQ(chapterShown.size(), 10u);
    ASSERT_EQ(titleShown.size(), 11u);
    // For n = 3, the fourth character, the bounds are 0.09 s and 3 x (0.03 + 1/60) = 0.14 s after
    // the first.
    for (std::size_t n = 1; n < chapterShown.size(); ++n) {
        EXPECT_GE(chapterShown[n] - start, n * kChar - kSlack) << n + 1 << " characters";
        EXPECT_LE(chapterShown[n] - start, n * (kChar + kFrame) + kSlack) << n + 1 << " characters";
    }
    // Ten waits for ten characters: the last one is also followed by its wait, so the title cannot
    // begin before 0.30 s.
    const double chapterEnd = start + 10 * kChar;
    EXPECT_GE(titleShown[0], chapterEnd - kSlack);
    EXPECT_LE(titleShown[0], start + 10 * (kChar + kFrame) + kSlack);
    ASSERT_GT(loadAt, 0) << "the level was never asked for";
    // Eleven waits for the title (0.33 s) and the delay of 0.5 s: at least 0.83 s after the
    // title's first character.
    EXPECT_GE(loadAt, titleShown[0] + 11 * kChar + 0.5 - kSlack);
    EXPECT_LE(loadAt, titleShown[0] + 11 * (kChar + kFrame) + 0.5 + 2 * kFrame);
}

TEST_F(LevelScreenTest, WithoutItsSpotTheScreenOnlyPlaysItsMusic) {
    // The current level is missing from the two spots given, so the search for its spot finds
    // nothing.
    LevelScreen* screen = Build(LevelId::BeastTower, {LevelId::CursedForest, LevelId::TheVillage});
    // A place where no spot lies (they are at x = 0 and x = 1), so any move of the hand would
    // show.
    hand->transform().SetPosition({-5, -5, 0});
    testsupport::ErrorLog errors;
    Step();
    // Read through the stored handle, so the test does not itself bring the audio manager into
    // being; the screen has to have done so.
    AudioManager* audio = AudioManager::_instance.get();
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->currentMusic.clip(), music.clip());
    StepSeconds(4);
    EXPECT_FALSE(LoadAsked());
    EXPECT_EQ(screen->chapterNumber, 0);
    EXPECT_EQ(chapter->text(), "left over") << "not even cleared";
    EXPECT_EQ(title->text(), "left over");
    EXPECT_FLOAT_EQ(hand->transform().position().x, -5);
    // One line after more than four seconds of frames: the fault is logged once, not on every
    // tick.
    ASSERT_EQ(errors.lines.size(), 1u) << "the author hears about the missing spot";
    EXPECT_NE(errors.lines[0].find("BeastTower"), std::string::npos) << errors.lines[0];
}

// The authored introduction: the hand on the first spot, "Chapter I", "Cursed Forest",
// then the loader takes the run to the main screen.
TEST_F(LevelScreenTest, IntroductionSceneTypesChapterOneAndEndsOnTheMainScreen) {
    // This test's Scenes folder holds only what is written into it, so the authored scene is
    // copied in under the name it is loaded by.
    WriteFile(assets / "Scenes" / "Introduction.json",
              json::parse(std::ifstream(RealAssets() / "Scenes" / "Introduction.json")));
    testsupport::ErrorLog errors;
    // This call swaps the scene in directly: the screen is found below before any Step.
    ASSERT_TRUE(world->GetSystem<engine::SceneManager>().LoadScene("Introduction"));
    ASSERT_EQ(world->FindAll<LevelScreen>().size(), 1u);
    LevelScreen* screen = world->FindAll<LevelScreen>()[0];
    // Guards the indexing below, which runs over the ten expected levels.
    ASSERT_EQ(screen->levelPoints.size(), 10u);
    for (std::size_t i = 0; i < kTenLevels.size(); ++i) {
        EXPECT_EQ(screen->levelPoints[i].levelId, kTenLevels[i]) << "spot " << i + 1;
        EXPECT_TRUE(screen->levelPoints[i].transformPoint) << "spot " << i + 1;
    }
    Step();
    ASSERT_EQ(screen->chapterNumber, 1);
    // The authored positions belong to the scene, so the hand is compared with the spot itself and
    // not with fixed numbers.
    const engine::Vec3 spot = screen->levelPoints[0].transformPoint->transform().position();
    const engine::Vec3 handAt = screen->handIndicatorController->transform().position();
    EXPECT_FLOAT_EQ(handAt.x, spot.x);
    EXPECT_FLOAT_EQ(handAt.y, spot.y);
    engine::Text* chapterLabel = screen->chapterText->GetComponent<engine::Text>();
    engine::Text* titleLabel = screen->levelNameText->GetComponent<engine::Text>();
    ASSERT_TRUE(chapterLabel && titleLabel);
    // Both labels are read as soon as the load is asked for, while the introduction is still
    // there; the swap to the main screen removes them.
    ASSERT_TRUE(StepUntil([&] { return LoadAsked(); }, 5));
    EXPECT_EQ(chapterLabel->text(), "Chapter I");
    EXPECT_EQ(titleLabel->text(), "Cursed Forest");
    ASSERT_TRUE(StepUntil([&] { return world->activeSceneName() == "MainScreen"; }, 10));
    EXPECT_TRUE(world->FindAll<LevelScreen>().empty());
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}
