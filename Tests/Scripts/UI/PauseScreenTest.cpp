// The pause screen over the bundled floor of mixed fights: Pause (or a lost focus) stops the hero, the enemies,
// the floor's routines and the play-time counter; Resume lets them all go on. And the settings
// it opens: a key bound there moves the menus and the hero alike.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/Input/DeviceInputSource.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/SettingsManager.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/UI/PauseScreen.h"
#include "Scripts/UI/ScreenInGameController.h"
#include "Scripts/UI/SettingsScreen.h"
#include "Tests/Engine/InputTaps.h"
#include "Tests/RoadScript.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace flowtest;

namespace {

// A routine of the floor's own: it counts quarter seconds.
class Ticker : public engine::Component {
public:
    int ticks = 0;
    // The routine belongs to the component and runs on the world's clock, so it shows whether a
    // pause reaches routines that the pause screen knows nothing about.
    void Start() override { StartRoutine(Count()); }
    engine::Routine Count() {
        for (;;) {
            // It waits first and counts afterwards, so two seconds of play give about eight ticks.
            // The loop has no end of its own.
            co_await engine::Wait(0.25f);
            ++ticks;
        }
    }
};

// Stands in for the keyboard. What is in held stays pressed until the test changes it, while Taps
// sends single presses by button name. Raw scan codes pass through the key bindings, which is what
// the rebinding test needs.
class Keys final : public engine::DeviceInputSource {
public:
    using DeviceInputSource::DeviceInputSource;
    engine::DeviceState held;

protected:
    void ReadDevices(engine::DeviceState& state) override { state = held; }
};

// Starts every test in play on a real floor, with both input sources connected and a Ticker
// running.
class FlowPause : public FlowTest {
protected:
    testsupport::Taps* taps = nullptr;
    Keys* keys = nullptr;
    Ticker* ticker = nullptr;

    void SetUp() override {
        FlowTest::SetUp();
        // The floor of mixed fights, wherever the campaign puts it: the one its road starts on.
        const std::string floor = RoadRunOptions(RoadScriptPath("enemies")).scene;
        const std::optional<SceneId> id = ParseSceneId(floor);
        // A fatal failure in SetUp() makes gtest skip the test body, so the tests can rely on
        // taps, keys and ticker being set.
        ASSERT_TRUE(id) << floor;
        // The scene is linked into the test's own assets before Load() looks for it there.
        fs::create_symlink(RealAssets() / "Scenes" / (floor + ".json"), assets / "Scenes" / (floor + ".json"));
        engine::Input& input = world->GetSystem<engine::Input>();
        taps = &input.AddSource<testsupport::Taps>();
        keys = &input.AddSource<Keys>(&input);
        ASSERT_TRUE(Load(*id));
        ASSERT_TRUE(StepUntil([] { return GameManager::_instance && GameManager::_instance->InGame(); }));
        ticker = world->CreateObject("Ticker")->AddComponent<Ticker>();
        Step(30);
    }
    // Queues one press and runs the single frame that reads it. Tests add steps of their own where
    // the effect takes longer.
    void Tap(const char* button) {
        taps->pending.push_back(button);
        Step();
    }
    static float HeroX() { return PlayerController::instance()->transform().position().x; }
    // Copies of the positions, in the order FindAll() gives. Comparing two such lists also notices
    // an enemy that has appeared or gone.
    std::vector<engine::Vec3> Enemies() {
        std::vector<engine::Vec3> out;
        for (EnemyBehaviour* e : world->FindAll<EnemyBehaviour>()) out.push_back(e->transform().position());
        return out;
    }
    static float PlayTime() { return ScreenInGameController::_instance->timePlaying; }
};

}  // namespace

TEST_F(FlowPause, PauseStopsTheHeroEnemiesRoutinesAndPlayTimeAndResumeRestoresThem) {
    keys->held.keys = {SDL_SCANCODE_RIGHT};  // walking, and held all through the pause
    Step(20);
    // Without enemies the comparisons below would match one empty list against another and prove
    // nothing.
    ASSERT_GT(world->FindAll<EnemyBehaviour>().size(), 0u);
    Tap("Pause");
    Step();
    ASSERT_TRUE(PauseScreen::IsShown());
    ASSERT_TRUE(world->pausedThisFrame());
    // The baseline is taken only once the pause has hold of the frame, which is what allows exact
    // equality after it.
    const float x = HeroX();
    const std::vector<engine::Vec3> enemies = Enemies();
    const float time = PlayTime();
    const int ticks = ticker->ticks;
    // Three seconds at 60 frames a second. A Ticker left running would count about twelve more.
    Step(180);
    EXPECT_EQ(HeroX(), x);
    EXPECT_EQ(Enemies(), enemies);
    EXPECT_EQ(PlayTime(), time);
    EXPECT_EQ(ticker->ticks, ticks);
    EXPECT_TRUE(PauseScreen::IsShown());

    Tap("Pause");
    Step();
    EXPECT_FALSE(PauseScreen::IsShown());
    EXPECT_FALSE(world->paused());
    Step(120);
    EXPECT_GT(HeroX(), x + 1) << "the held walk goes on";
    EXPECT_NE(Enemies(), enemies);
    // The tap, the step after it and the 120 steps make 122 frames, or about 2.03 s. The same
    // stretch holds eight quarter seconds, and asking for seven ticks allows for where in its wait
    // the Ticker was stopped.
    EXPECT_NEAR(PlayTime(), time + 122.0f / 60, 0.05f);
    EXPECT_GE(ticker->ticks, ticks + 7);
}

TEST_F(FlowPause, LosingTheFocusPausesOnceAndTheResumeSticks) {
    // The counter is static and may already have counted pauses from other tests, so only the
    // difference is compared.
    const int shown = PauseScreen::pausesShown;
    world->GetSystem<engine::Application>().SetFocused(false);
    Step(2);
    ASSERT_TRUE(PauseScreen::IsShown());
    world->GetSystem<engine::Application>().SetFocused(true);
    world->GetSystem<engine::Application>().SetFocused(false);  // lost again under the pause
    Step(10);
    // Cancel resumes the game just as Pause does. The ten steps after it would show a second pause
    // raised by the focus that is still lost.
    Tap("Cancel");
    Step(10);
    EXPECT_FALSE(PauseScreen::IsShown()) << "a loss while paused is answered by that pause";
    EXPECT_EQ(PauseScreen::pausesShown, shown + 1);
}

TEST_F(FlowPause, AKeyBoundInTheSettingsMovesTheMenusAndTheHero) {
    Tap("Pause");
    PauseScreen::_instance->OpenSettings();
    Step(2);
    SettingsScreen* settings = SettingsScreen::_instance.get();
    ASSERT_NE(settings, nullptr);
    // From here the next key pressed becomes the new binding. rebinding() names the action for as
    // long as it waits and is empty once a key has been taken.
    settings->RebindKey("Left");
    EXPECT_EQ(settings->rebinding(), "Left");
    keys->held.keys = {SDL_SCANCODE_L};
    Step(2);
    EXPECT_EQ(settings->rebinding(), "");
    EXPECT_EQ(SettingsManager::_instance->bindings().Code("Left", engine::InputDevice::Key, 0), SDL_SCANCODE_L);
    // The key is released so that its next use is a new press and not the tail of the one that set
    // the binding.
    keys->held.keys.clear();
    Step(2);

    // In the menu: the focus on the music's ">" moves left to its "<".
    auto& ui = world->GetSystem<engine::UISystem>();
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->gameObject().name(), "Up");
    keys->held.keys = {SDL_SCANCODE_L};
    Step(2);
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->gameObject().name(), "Down");
    // The button's name does not say which row it is in, so the parent is checked too.
    EXPECT_EQ(ui.focused()->gameObject().parent()->name(), "Music");
    keys->held.keys.clear();

    // Back out of the settings and the pause, then play: L walks the hero left, the old key no more.
    Tap("Cancel");
    Step(2);
    ASSERT_EQ(SettingsScreen::_instance.get(), nullptr);
    Tap("Cancel");
    Step(2);
    ASSERT_FALSE(PauseScreen::IsShown());
    float x = HeroX();
    keys->held.keys = {SDL_SCANCODE_LEFT};
    Step(30);
    EXPECT_NEAR(HeroX(), x, 0.05f) << "the key Left had before";
    // Measured again, so that the walk to the left is counted from where the hero stands now.
    x = HeroX();
    keys->held.keys = {SDL_SCANCODE_L};
    Step(30);
    EXPECT_LT(HeroX(), x - 0.5f);
}

TEST_F(FlowPause, QuitToMenuKeepsThePlayTimeAndOpensTheMenuUnpaused) {
    // SetUp() links only the floor, so the menu scene has to be added before it can be loaded.
    fs::create_symlink(RealAssets() / "Scenes" / "MainScreen.json", assets / "Scenes" / "MainScreen.json");
    Step(60);
    Tap("Pause");
    Step();
    // Taken while paused, when the counter stands still, so it is the value that the save should
    // hold.
    const float time = PlayTime();
    ASSERT_GT(time, 1);
    PauseScreen::_instance->QuitToMenu();
    ASSERT_TRUE(StepUntil([&] { return world->activeSceneName() == "MainScreen"; }, 10));
    EXPECT_FALSE(world->paused());
    EXPECT_FALSE(PauseScreen::IsShown());
    EXPECT_NEAR(save().LoadTimePlaying(), time, 0.2f) << "saved as the floor was left, without the paused time";
}

TEST_F(FlowPause, ThePauseAndSettingsScreensTakeTouchesAndTheMouse) {
    Tap("Pause");
    Step();
    auto& ui = world->GetSystem<engine::UISystem>();
    auto centre = [&](const std::string& path) {
        engine::Object* o = world->Find(path);
        EXPECT_NE(o, nullptr) << path;
        // A missing object is reported with its path, and the zero vector lets the lambda return
        // instead of crashing on null.
        return o ? o->GetComponent<engine::RectTransform>()->pixelRect().center() : engine::Vec2{};
    };
    auto touch = [&](const std::string& path) {
        // The position is taken once and used for both press and release, in separate frames, as
        // the press may itself alter the layout.
        const engine::Vec2 at = centre(path);
        ui.InjectPointerDown(3, at);
        Step();
        ui.InjectPointerUp(3, at);
        Step();
    };
    touch("PauseScreen/Panel/SettingsButton");
    ASSERT_TRUE(SettingsScreen::_instance);
    // This one is a click rather than a touch, so each of the two screens gets its turn with the
    // pointer. One step down takes the music from 100% to 90%.
    ui.InjectClick(centre("SettingsScreen/Panel/Options/Music/Down"));
    Step(2);
    EXPECT_FLOAT_EQ(SettingsManager::_instance->musicVolume, 0.9f);
    EXPECT_EQ(SettingsScreen::_instance->musicText->text(), "90%");
    ui.InjectClick(centre("SettingsScreen/Panel/Options/BackButton"));
    Step(2);
    EXPECT_FALSE(SettingsScreen::_instance);
    // Leaving the settings returns to the pause screen and does not resume the game.
    EXPECT_TRUE(PauseScreen::IsShown());
    touch("PauseScreen/Panel/ResumeButton");
    Step();
    EXPECT_FALSE(PauseScreen::IsShown());
    EXPECT_FALSE(world->paused());
}
