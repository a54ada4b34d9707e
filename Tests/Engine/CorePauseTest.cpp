// Pausing the world: what does not run while paused holds (ticks, routines, physics, delayed
// removals, the game's clock) and carries on where it was; what runs while paused goes on,
// counting its waits on the unscaled clock.
#include <gtest/gtest.h>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody2D.h"

using namespace engine;

namespace {

class Counter : public Component {
public:
    int starts = 0, updates = 0, lateUpdates = 0, fixedUpdates = 0, waits = 0;
    double lastWaitAt = -1;  // the clock the routine's waits are counted on, at its last wake
    void Start() override {
        ++starts;
        StartRoutine(Ticker());
    }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
    Routine Ticker() {
        for (;;) {
            co_await Wait(0.25f);
            ++waits;
            lastWaitAt = gameObject().runsWhilePaused() ? world().time().unscaledTime : world().time().time;
        }
    }
};

void Steps(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step();
}

}  // namespace

TEST(CorePause, HeldObjectsStopAndResumeWhereTheyWereWhileThoseThatRunWhilePausedGoOn) {
    World w;
    Counter* game = w.CreateObject("Game")->AddComponent<Counter>();
    Object* screen = w.CreateObject("PauseScreen");
    screen->SetPauseMode(PauseMode::RunsWhilePaused);
    Counter* ui = w.CreateObject("Button", screen)->AddComponent<Counter>();  // follows its parent
    Rigidbody2D* body = w.CreateObject("Ball")->AddComponent<Rigidbody2D>();
    Steps(w, 31);  // the waits end on frames 16 and 31
    ASSERT_EQ(game->waits, 2);
    ASSERT_EQ(ui->waits, 2);
    EXPECT_TRUE(ui->gameObject().runsWhilePaused());
    EXPECT_FALSE(game->gameObject().runsWhilePaused());

    w.SetPaused(true);
    EXPECT_TRUE(w.paused());
    EXPECT_FALSE(w.pausedThisFrame()) << "the request takes effect from the next frame";
    const int updates = game->updates, lates = game->lateUpdates, fixed = game->fixedUpdates;
    const float y = body->transform().position().y;
    const double time = w.time().time;
    const int uiUpdates = ui->updates;
    Steps(w, 120);
    EXPECT_TRUE(w.pausedThisFrame());
    EXPECT_EQ(game->updates, updates);
    EXPECT_EQ(game->lateUpdates, lates);
    EXPECT_EQ(game->fixedUpdates, fixed);
    EXPECT_EQ(game->waits, 2);
    EXPECT_EQ(body->transform().position().y, y) << "no physics while paused";
    EXPECT_EQ(w.time().time, time) << "the game's clock stands still";
    EXPECT_NEAR(w.time().unscaledTime, 151.0 / 60, 1e-9);
    EXPECT_EQ(ui->updates, uiUpdates + 120);
    EXPECT_EQ(ui->waits, 2 + 8) << "its waits count on the unscaled clock";

    // Made while paused: its first tick waits for the resume.
    Counter* late = w.CreateObject("Spawned")->AddComponent<Counter>();
    Steps(w, 5);
    EXPECT_EQ(late->starts, 0);

    w.SetPaused(false);
    Steps(w, 1);
    EXPECT_FALSE(w.pausedThisFrame());
    EXPECT_EQ(late->starts, 1);
    EXPECT_EQ(game->updates, updates + 1);
    // The wait in progress when the pause came has the rest of its quarter second to go.
    Steps(w, 14);
    EXPECT_EQ(game->waits, 3);
    EXPECT_NEAR(game->lastWaitAt, 46.0 / 60, 1e-6);
    EXPECT_LT(body->transform().position().y, y) << "the body falls on";
}

TEST(CorePause, DelayedRemovalsCountTheClockOfWhatTheyRemove) {
    World w;
    Object* held = w.CreateObject("Smoke");
    Object* shown = w.CreateObject("Fade");
    shown->SetPauseMode(PauseMode::RunsWhilePaused);
    Handle<Object> heldHandle(held), shownHandle(shown);
    w.Destroy(held, 0.5f);
    w.Destroy(shown, 0.5f);
    w.SetPaused(true);
    Steps(w, 60);
    EXPECT_TRUE(heldHandle) << "its half second of play has not passed";
    EXPECT_FALSE(shownHandle);
    w.SetPaused(false);
    Steps(w, 31);
    EXPECT_FALSE(heldHandle);
}

TEST(CorePause, AnExplicitModeBelowOverridesItsParent) {
    World w;
    Object* manager = w.CreateObject("AudioManager");
    manager->SetPauseMode(PauseMode::RunsWhilePaused);
    Object* loop = w.CreateObject("SfxSaw", manager);
    loop->SetPauseMode(PauseMode::Pausable);
    Object* under = w.CreateObject("Source", loop);
    EXPECT_TRUE(manager->runsWhilePaused());
    EXPECT_FALSE(loop->runsWhilePaused());
    EXPECT_FALSE(under->runsWhilePaused());
    w.SetPaused(true);
    w.Step();
    EXPECT_TRUE(w.Holds(*under));
    EXPECT_FALSE(w.Holds(*manager));
}
