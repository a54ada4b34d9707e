// The game-over and win screens (restarts, adverts, deaths, the return to the
// menu) and the older loading panel's fades.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Services/Adverts.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/UI/GameOverScreen.h"
#include "Scripts/UI/LoadingScreenController.h"
#include "Scripts/UI/WinGameScreen.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace flowtest;
using Kind = engine::Adverts::Kind;

namespace {

// Counts how often the menu scene has been built.
class MenuCounter : public engine::Component {
public:
    // Static, so the count outlives the component, which goes away with its scene and is built
    // anew when the scene loads again.
    static int built;
    void Awake() override { ++built; }
};
int MenuCounter::built = 0;
ENGINE_REGISTER_COMPONENT(MenuCounter, "Test.MenuCounter")

class FlowScreens : public FlowTest {
protected:
    // The floor has to be written before it can be loaded. The load is asserted, so a floor that
    // fails to load stops the test here and its body does not run.
    void SetUp() override {
        FlowTest::SetUp();
        MenuCounter::built = 0;
        WriteScene("Floor1", Floor());
        ASSERT_TRUE(Load(SceneId::Floor1));
    }
    GameManager& manager() { return *GameManager::instance(); }
    engine::Adverts& adverts() { return world->GetSystem<engine::Adverts>(); }

    // The hero dies and the screen fades in.
    GameOverScreen* Die() {
        // The pointer is read straight after GameOver and is good only while this showing lasts,
        // so each later death needs its own call. Stepping until the screen is active matters
        // because the tests press restart as soon as this returns.
        manager().GameOver();
        GameOverScreen* screen = GameOverScreen::_instace.get();
        EXPECT_TRUE(screen);
        EXPECT_TRUE(StepUntil([&] { return screen->active; }, 5));
        return screen;
    }
    // Until the screen is gone and the floor is back in play.
    bool Settle() {
        // All three conditions must hold in the same frame. If an advert were still showing, or
        // play had not resumed, the next death in a loop would start from the wrong state.
        return StepUntil(
            [&] { return !GameOverScreen::_instace && manager().InGame() && adverts().showing() == Kind::None; }, 30);
    }
    // A seed whose next draw from -2 to 3 falls at 1 or above (rewarded) or below (interstitial).
    static std::uint64_t SeedFor(bool rewarded) {
        // Tries seeds 1, 2, 3 and so on with a throwaway generator, leaving the world's own
        // untouched. Of the six possible draws, 1, 2 and 3 mean rewarded and -2, -1 and 0 mean
        // interstitial. The seed fixes only the very next draw, so it must be set right before the
        // restart that uses it.
        for (std::uint64_t seed = 1;; ++seed) {
            engine::Random probe(seed);
            if ((probe.Range(-2, 4) >= 1) == rewarded) return seed;
        }
    }
};

}  // namespace

TEST_F(FlowScreens, EverySecondRestartShowsAnAdvertUnlessAdvertsAreOff) {
    for (const bool noShowAds : {false, true}) {
        SCOPED_TRACE(noShowAds ? "noShowAds" : "adverts allowed");
        // The counter is static and would otherwise carry over from the pass before, shifting
        // which restarts count as the second.
        GameOverScreen::deathsCounter = 0;
        manager().noShowAds = noShowAds;
        std::vector<bool> shown;
        std::vector<int> counters;
        for (int restart = 1; restart <= 4; ++restart) {
            GameOverScreen* screen = Die();
            ASSERT_TRUE(screen);
            screen->RestartGame();
            // Read before Settle, which waits until no advert is showing and would hide the
            // answer.
            shown.push_back(adverts().showing() != Kind::None);
            counters.push_back(GameOverScreen::deathsCounter);
            ASSERT_TRUE(Settle());
        }
        const std::vector<bool> expected =
            noShowAds ? std::vector<bool>{false, false, false, false} : std::vector<bool>{false, true, false, true};
        EXPECT_EQ(shown, expected);
        // The same in both passes: the counter goes 0 to 1, then back to 0 on the second restart,
        // even when adverts are off and none is shown.
        EXPECT_EQ(counters, (std::vector<int>{1, 0, 1, 0}));
    }
}

TEST_F(FlowScreens, EachGameOverRaisesTheStoredDeathsByOne) {
    for (int death = 1; death <= 3; ++death) {
        GameOverScreen* screen = Die();
        ASSERT_TRUE(screen);
        EXPECT_EQ(save().LoadDeathsNumber(), death);
        screen->RestartGame();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(save().LoadDeathsNumber(), death);  // restarting counts nothing more
    }
}

// Presses the same screen three times, twice through its button and once directly, then checks
// that a later screen still works.
TEST_F(FlowScreens, TheRestartButtonCountsOncePerShowing) {
    GameOverScreen* screen = Die();
    ASSERT_TRUE(screen);
    engine::Button* button = screen->GetComponentInChildren<engine::Button>();
    ASSERT_TRUE(button);  // the template's restart button, wired by name
    // The button accepts both clicks, so ignoring the repeat is up to the screen and not the
    // button.
    EXPECT_TRUE(button->Click());
    EXPECT_TRUE(button->Click());
    screen->RestartGame();
    EXPECT_EQ(GameOverScreen::deathsCounter, 1);
    EXPECT_TRUE(screen->restarting());
    ASSERT_TRUE(Settle());
    // The next death's screen is a fresh one and takes its press.
    GameOverScreen* next = Die();
    ASSERT_TRUE(next);
    next->RestartGame();
    // The counter stood at 1 after the first screen, so one more counted restart is the second and
    // wraps it to 0. A press that was ignored would leave it at 1.
    EXPECT_EQ(GameOverScreen::deathsCounter, 0);
}

TEST_F(FlowScreens, ARestartWaitingOnAVideoHappensWhateverTheVideoSays) {
    enum class Video { Finished, Skipped, Failed };
    for (const Video video : {Video::Finished, Video::Skipped, Video::Failed}) {
        SCOPED_TRACE(static_cast<int>(video));
        // Set on every pass, so no case depends on what the one before it left behind.
        adverts().SetEnabled(video != Video::Failed);  // disabled: the video is refused
        GameOverScreen::deathsCounter = 1;             // the next restart is the second
        GameOverScreen* screen = Die();
        ASSERT_TRUE(screen);
        // Seeded only after the death has played out, so no draw made on the way can use up the
        // chosen one.
        world->random().Seed(SeedFor(true));
        screen->RestartGame();
        // This holds for the refused video too, so even a refusal is not acted on within the press
        // itself.
        EXPECT_FALSE(screen->restarting());  // waits for the video's answer
        if (video != Video::Failed) {
            EXPECT_EQ(adverts().showing(), Kind::RewardedVideo);
        }
        // The finished case needs no call: the video runs to its end while Settle steps the world.
        if (video == Video::Skipped) adverts().Skip();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(world->activeSceneName(), "Floor1");
    }
}

TEST_F(FlowScreens, AnInterstitialDoesNotHoldTheRestart) {
    GameOverScreen::deathsCounter = 1;
    GameOverScreen* screen = Die();
    ASSERT_TRUE(screen);
    // A draw below 1 picks the interstitial, and the restart is then under way as soon as the
    // press returns, with the advert still showing.
    world->random().Seed(SeedFor(false));
    screen->RestartGame();
    EXPECT_EQ(adverts().showing(), Kind::Interstitial);
    EXPECT_TRUE(screen->restarting());
}

TEST_F(FlowScreens, ContinuePressedTwiceReturnsToTheMenuOnce) {
    WriteScene("MainScreen",
               json::array({{{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}},
                            {{"name", "Counter"}, {"components", {{{"type", "Test.MenuCounter"}}}}}}));
    WinGameScreen* screen = WinGameScreen::instance();
    ASSERT_TRUE(screen);
    screen->ShowScreen();
    screen->ContinueGame();  // not yet faded in: ignored
    ASSERT_TRUE(StepUntil([&] { return screen->active; }, 5));
    engine::Button* button = screen->GetComponentInChildren<engine::Button>();
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->Click());
    // The click has already made the screen inactive, so this second press must not ask for the
    // menu again.
    screen->ContinueGame();
    EXPECT_FALSE(screen->active);
    ASSERT_TRUE(StepUntil([&] { return !WinGameScreen::_instace && world->activeSceneName() == "MainScreen"; }, 20));
    StepSeconds(8);  // anything else asked for would have arrived by now
    // Each load of the menu scene builds one counter, so a second load would make this 2 even
    // though the active scene's name would look right.
    EXPECT_EQ(MenuCounter::built, 1);
    EXPECT_EQ(world->activeSceneName(), "MainScreen");
}

TEST_F(FlowScreens, TheOlderPanelFadesInAndOutAtItsOwnSpeed) {
    testsupport::LogLines info(engine::LogLevel::Info);  // each fade says so at the ordinary level
    LoadingScreenController* panel = LoadingScreenController::instance();
    ASSERT_TRUE(panel && panel->container && panel->canvasGroup);
    EXPECT_FALSE(panel->container->activeInHierarchy());  // hidden until asked
    // The routine runs up to its first wait inside this call, which is why the container is
    // already shown, at alpha 0, before any step.
    engine::RoutineHandle show = panel->StartRoutine(panel->ShowScreen());
    EXPECT_TRUE(panel->container->activeInHierarchy());
    EXPECT_EQ(panel->canvasGroup->alpha(), 0.0f);
    int frames = 0;
    // The limit of 200 frames keeps a fade that never ends from hanging the test.
    while (!show.ended() && frames < 200) {
        Step();
        ++frames;
        // A sample on the way checks that the fade is linear: 42 frames at 0.7 a second give 0.49.
        if (frames == 42) {
            EXPECT_NEAR(panel->canvasGroup->alpha(), 42 * 0.7f / 60, 1e-4f);
        }
    }
    EXPECT_EQ(frames, 86);  // 1 / 0.7 s of 60 Hz frames, rounded up
    // 86 frames at 0.7 / 60 each add up to about 1.003, so the exact 1 shows that the alpha is
    // capped.
    EXPECT_EQ(panel->canvasGroup->alpha(), 1.0f);

    panel->OnSceneLoaded();
    EXPECT_TRUE(panel->container->activeInHierarchy());
    // Fading out at 0.7 a second takes about 1.43 s, so 1.5 s is just enough for the panel to
    // reach 0 and hide its container.
    StepSeconds(1.5f);
    EXPECT_EQ(panel->canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(panel->container->activeInHierarchy());
    EXPECT_EQ(info.Count("FadeIn"), 1);
    EXPECT_EQ(info.Count("FadeOut"), 1);
}
