// The service screens: the games service's panel and the advert card are drawn
// over everything while up, nothing while not, and Cancel dismisses the top one.
#include <gtest/gtest.h>

#include "Tests/TempPath.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Services/Adverts.h"
#include "Engine/Services/GamesService.h"
#include "Engine/UI/ServiceOverlays.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Holds "Cancel" while `cancel` is set.
class CancelSource final : public InputSource {
public:
    bool cancel = false;
    // While the flag is off this writes nothing, so a release is simply a frame in which no source
    // reports the button.
    void Poll(std::uint64_t, InputFrame& out) override {
        if (cancel) out.SetButton("Cancel", true);
    }
};

// Each test gets its own world, a 640x360 picture and an empty games directory. Most tests show a
// screen, run a Step and then read the draw list that frame left behind.
class UIServiceOverlaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        render.UseHeadless(640, 360);
        dir = TestTempPath("floorbound_service_overlays");
        // TearDown removes the directory too, but a run that was cut short never got there, and
        // its leftovers would mix with the data defined below.
        fs::remove_all(dir);
        auto& local = games.UseLocalDirectory(dir.string());
        local.DefineAchievement("first-floor", "First floor");
        local.ReportScore("Floors", 7);
        ads.Initialize();
    }
    void TearDown() override { fs::remove_all(dir); }

    // One frame with Cancel pressed, then one with it released.
    void PressCancel() {
        // Two frames on purpose: the released one lets the next call count as a new press, since a
        // button held across frames counts once. It also means drawn() afterwards shows the frame
        // after the dismissal.
        cancel.cancel = true;
        world.Step();
        cancel.cancel = false;
        world.Step();
    }
    const std::vector<DrawCommand>& drawn() const { return render.lastDrawList().commands; }
    // The panel and the dimming are plain colour, so commands with a texture stand for pieces of
    // text.
    std::size_t textured() const {
        return std::size_t(std::count_if(drawn().begin(), drawn().end(), [](const DrawCommand& c) { return c.texture; }));
    }
    // Looks for an untextured command with exactly the viewport's box. Comparing floats for
    // equality is fine here, as whole numbers this small convert to float exactly.
    bool coversPicture() const {
        const RectInt& vp = render.lastDrawList().viewport;
        return std::any_of(drawn().begin(), drawn().end(), [&](const DrawCommand& c) {
            return !c.texture && c.x == float(vp.x) && c.y == float(vp.y) && c.w == float(vp.w) && c.h == float(vp.h);
        });
    }

    // Must stay the first member: the references below are initialised from it, and members are
    // initialised in the order they are declared.
    World world;
    RenderSystem& render = world.GetSystem<RenderSystem>();
    CancelSource& cancel = world.GetSystem<Input>().AddSource<CancelSource>();
    GamesService& games = world.GetSystem<GamesService>();
    Adverts& ads = world.GetSystem<Adverts>();
    ServiceOverlays& overlays = world.GetSystem<ServiceOverlays>();
    fs::path dir;
};

}  // namespace

TEST_F(UIServiceOverlaysTest, GamesServiceScreensDrawUntilCancelled) {
    world.Step();
    EXPECT_TRUE(drawn().empty()) << "nothing up, nothing drawn";

    // Both passes share one world, so the second also relies on the first panel having been
    // dismissed completely.
    for (bool leaderboard : {true, false}) {
        SCOPED_TRACE(leaderboard ? "leaderboard" : "achievements");
        if (leaderboard)
            games.ShowLeaderboard();
        else
            games.ShowAchievements();
        world.Step();
        EXPECT_TRUE(coversPicture()) << "the game is dimmed behind the panel";
        // Title, each line and the hint are text.
        EXPECT_GE(textured(), games.overlay().lines.size() + 2);
        for (const DrawCommand& c : drawn())
            if (c.texture) {
                EXPECT_GT(c.w, 0);
                EXPECT_GE(c.x, 0);
                EXPECT_LE(c.x + c.w, 640) << "text stays on the picture";
                EXPECT_LE(c.y + c.h, 360);
            }

        PressCancel();
        EXPECT_FALSE(games.overlay().visible);
        EXPECT_TRUE(drawn().empty());
    }
}

TEST_F(UIServiceOverlaysTest, LongListsStayOnThePicture) {
    // The cast holds only because SetUp chose the local directory provider; with another provider
    // in place it would be undefined behaviour.
    auto& local = static_cast<LocalGamesProvider&>(games.provider());
    // With the one from SetUp this makes 41 achievements, far more than 360 pixels of height can
    // list.
    for (int i = 0; i < 40; ++i) local.DefineAchievement("a" + std::to_string(i), "Achievement " + std::to_string(i));
    games.ShowAchievements();
    world.Step();
    ASSERT_GT(textured(), 0u);
    for (const DrawCommand& c : drawn()) {
        // Untextured commands are checked here as well, so the limits allow two pixels beyond the
        // picture's 0 to 360 for the panel's edge.
        EXPECT_GE(c.y, -2) << "panel edge at most";
        EXPECT_LE(c.y + c.h, 362);
    }
    // One text for each of the 41 achievements would already break this bound, even before the
    // title and the hint.
    EXPECT_LT(textured(), 40u) << "rows that do not fit are summed up";
}

TEST_F(UIServiceOverlaysTest, AdvertCardShowsTimeLeftAndSkips) {
    ASSERT_TRUE(ads.ShowInterstitial());
    world.Step();
    EXPECT_TRUE(coversPicture());
    EXPECT_GT(textured(), 0u);
    const std::string text = overlays.AdvertText();
    EXPECT_NE(text.find("Advert"), std::string::npos) << text;
    EXPECT_NE(text.find("2 seconds left"), std::string::npos) << text;
    EXPECT_NE(text.find("Escape"), std::string::npos) << text;

    PressCancel();
    EXPECT_EQ(ads.showing(), Adverts::Kind::None);
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(overlays.AdvertText(), "");

    // A skipped rewarded video reports so to its handler.
    std::vector<Adverts::Result> heard;
    // The handler writes to a local by reference, so the video has to end before the test returns;
    // the PressCancel below sees to that.
    ads.ShowRewardedVideo([&](Adverts::Result r) { heard.push_back(r); });
    // Lets the countdown run for a while, so the text has to follow the time left and not just the
    // video's full length.
    for (int i = 0; i < 70; ++i) world.Step();
    EXPECT_NE(overlays.AdvertText().find("4 seconds left"), std::string::npos) << overlays.AdvertText();
    PressCancel();
    // Comparing the whole list also catches a handler that is called twice or not at all.
    EXPECT_EQ(heard, std::vector<Adverts::Result>{Adverts::Result::Skipped});

    // Not skippable: Cancel leaves it, and the card does not offer it.
    overlays.SetAdvertsSkippable(false);
    ASSERT_TRUE(ads.ShowInterstitial());
    PressCancel();
    EXPECT_EQ(ads.showing(), Adverts::Kind::Interstitial);
    EXPECT_EQ(overlays.AdvertText().find("Escape"), std::string::npos);
}

TEST_F(UIServiceOverlaysTest, CancelDismissesTheTopScreenFirst) {
    games.ShowLeaderboard("Floors");
    ASSERT_TRUE(ads.ShowInterstitial());
    // The advert lies above the leaderboard. If both screens read the same press, the leaderboard
    // would vanish here too.
    PressCancel();
    EXPECT_EQ(ads.showing(), Adverts::Kind::None);
    EXPECT_TRUE(games.overlay().visible) << "one press, one screen";
    PressCancel();
    EXPECT_FALSE(games.overlay().visible);

    // A held Cancel is one press.
    games.ShowLeaderboard();
    // The first Step spends the press on the leaderboard. The achievements then open with the
    // button still down, and the second Step must not take that as another press.
    cancel.cancel = true;
    world.Step();
    games.ShowAchievements();
    world.Step();
    EXPECT_TRUE(games.overlay().visible);
}

TEST_F(UIServiceOverlaysTest, DrawnAboveLaterOverlays) {
    // An overlay added after ours (the UI's, say) still draws beneath.
    render.AddOverlay([](DrawList& list, const ScreenFit&) {
        DrawCommand marker;
        marker.owner = 42;
        marker.w = marker.h = 1;
        list.commands.push_back(marker);
    });
    games.ShowAchievements();
    world.Step();
    // Stops the test on an empty list, where front() and begin() + 1 below would be invalid.
    ASSERT_FALSE(drawn().empty());
    // Commands are drawn in list order, so the first one lies beneath all the others.
    EXPECT_EQ(drawn().front().owner, 42u);
    EXPECT_TRUE(std::none_of(drawn().begin() + 1, drawn().end(), [](const DrawCommand& c) { return c.owner == 42; }));
}
