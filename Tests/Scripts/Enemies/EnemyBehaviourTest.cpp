// The enemy's frame: waking and sleeping, the choosers, timings, hits, death and the game-over idle.
#include <gtest/gtest.h>

#include "Scripts/AI/Commons/Enemies/IEnemyStateReporter.h"
#include "Scripts/AI/States/EnemyHurtState.h"
#include "Scripts/AI/States/Walking/EnemyIdleState.h"
#include "Scripts/CombatSystem2D/Pickups/RewardController.h"
#include "Scripts/World/CameraController.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Enemies/EnemyTestSupport.h"

using namespace enemytest;

namespace {

// A state that counts what the frame does to it.
class CountingState : public EnemyState {
public:
    // Entered counts the call to OnEnterState, not the choice of the state, so a state waiting out
    // its execute delay is current while its count is unchanged.
    int entered = 0, exited = 0, updates = 0;
    void OnEnterState() override { ++entered; }
    void OnUpdateState() override { ++updates; }
    void OnExitState() override { ++exited; }
};

class KillListener : public Component, public IEnemyStateReporter {
public:
    // The listener is never handed to an enemy; being in the world is enough for the news of a
    // death to reach it.
    int kills = 0;
    void EnemyWasKilled() override { ++kills; }
};

class EnemyBehaviourTest : public EnemyTest {
protected:
    // Point to the states of the latest ThreeStates call; a second call in the same test replaces
    // them.
    CountingState* a = nullptr;
    CountingState* b = nullptr;
    CountingState* c = nullptr;
    // Three counting states, each finishing after `exit` seconds.
    EnemyController* ThreeStates(float exit = 0.5f, EnemyAwakeMode mode = EnemyAwakeMode::NormalAwake) {
        // The order of attaching is the order of turns: a has index 0, b 1 and c 2. With an exit
        // of -1 a state has no time limit and runs until something replaces it or the enemy
        // sleeps.
        return Enemy(
            "Walker", {-4, 0.5f},
            [&](Object& o, EnemyController&) {
                for (CountingState** s : {&a, &b, &c}) {
                    *s = o.AddComponent<CountingState>();
                    (*s)->stateExitTime = exit;
                }
            },
            mode);
    }
};

TEST_F(EnemyBehaviourTest, SleepsUntilSeenThenWakesAfterItsDelayAndRunsTheInitialState) {
    EnemyController* enemy = ThreeStates(0.5f, EnemyAwakeMode::AwakeAfterASecond);
    b->initialState = true;
    EXPECT_EQ(enemy->tag(), "InactiveEnemy");
    Step(120);
    EXPECT_FALSE(enemy->enemyIsAwake) << "nobody has seen it";
    enemy->OnVisible();
    // Being seen makes the enemy active at once; awake follows only after the delay.
    EXPECT_TRUE(enemy->enemyIsActive);
    // The delay is one second: 0.9 s is too short, and the further 0.2 s makes 1.1 s.
    StepSeconds(0.9f);
    EXPECT_FALSE(enemy->enemyIsAwake);
    StepSeconds(0.2f);
    EXPECT_TRUE(enemy->enemyIsAwake);
    EXPECT_EQ(enemy->tag(), "Enemy");
    EXPECT_TRUE(enemy->CurrentStateIs<CountingState>());
    EXPECT_EQ(b->entered, 1);
    EXPECT_EQ(a->entered, 0);
    // The index counts from 0 in component order, so 1 is b, although a comes first.
    EXPECT_EQ(enemy->currentStateIndex, 1);
}

TEST_F(EnemyBehaviourTest, StatesTakeTurnsInComponentOrderSkippingOneCoolingDown) {
    EnemyController* enemy = ThreeStates(0.5f);
    // Timeline: a runs from 0 to 0.5 s, b to 1.0, c to 1.5 and a again to 2.0. By then b has
    // rested for about 1 s of its 2 and is passed over for c. Each wait of 0.55 s ends shortly
    // after a change.
    b->stateRestoreTime = 2;
    Wake(*enemy);
    EXPECT_EQ(a->entered, 1);
    StepSeconds(0.55f);  // a finishes, b runs
    EXPECT_EQ(b->entered, 1);
    EXPECT_EQ(a->exited, 1);
    StepSeconds(0.55f);  // b ends (cooling down for 2 s), c runs
    EXPECT_EQ(c->entered, 1);
    EXPECT_TRUE(b->StateIsBeingRestoring());
    StepSeconds(0.55f);  // c ends: a again
    EXPECT_EQ(a->entered, 2);
    StepSeconds(0.55f);  // a ends: b still cooling down, refused, so c
    EXPECT_EQ(b->entered, 1);
    EXPECT_EQ(c->entered, 2);
    // A forced start ignores the cool-down.
    enemy->ForceExecutionState(b);
    EXPECT_EQ(b->entered, 2);
    EXPECT_TRUE(enemy->CurrentStateIs<CountingState>());
    // All three states are of the same type, so only the pointer tells which one is running.
    EXPECT_EQ(enemy->currentState.get(), b);
}

TEST_F(EnemyBehaviourTest, ExecuteDelayEntersLaterAndOnlyIfStillCurrent) {
    EnemyController* enemy = ThreeStates(-1);
    b->stateExecuteDelay = 0.5f;
    Wake(*enemy);
    // Makes b the current state at once, but its OnEnterState waits for the delay.
    enemy->ExecuteState(b);
    EXPECT_EQ(b->entered, 0);
    StepSeconds(0.55f);
    EXPECT_EQ(b->entered, 1);
    enemy->ExecuteState(b);
    // Has no delay, so c is entered at once. When b's delay runs out b is no longer current, and
    // its entry is dropped.
    enemy->ExecuteState(c);  // replaced before the delay ran out
    StepSeconds(0.55f);
    EXPECT_EQ(b->entered, 1);
    EXPECT_EQ(c->entered, 1);
}

TEST_F(EnemyBehaviourTest, ComingBackOnScreenBeforeTheSleepDelayStillSleeps) {
    EnemyController* enemy = ThreeStates(-1);
    enemy->enemySleepMode = EnemySleepMode::SleepAfterTwoSeconds;
    Wake(*enemy);
    ASSERT_TRUE(enemy->enemyIsAwake);
    // Leaving the screen starts the two seconds. Coming back after 1 s doesn't call them off, so
    // at 2.1 s the enemy is asleep.
    enemy->OnInvisible();
    StepSeconds(1);
    enemy->OnVisible();  // still active: no new wake-up
    StepSeconds(1.1f);
    EXPECT_FALSE(enemy->enemyIsAwake);
    EXPECT_FALSE(enemy->enemyIsActive);
    EXPECT_EQ(enemy->tag(), "InactiveEnemy");
    EXPECT_EQ(enemy->currentState.get(), nullptr);
    // Falling asleep closes the running state properly, with its OnExitState, before currentState
    // is emptied.
    EXPECT_EQ(a->exited, 1);
    const int updates = a->updates;
    Step(30);
    EXPECT_EQ(a->updates, updates) << "asleep: no ticks";
    Wake(*enemy);  // seen again: wakes with the same delay
    EXPECT_TRUE(enemy->enemyIsAwake);
    // Waking starts over with the first state instead of resuming where the sleep cut in.
    EXPECT_EQ(a->entered, 2);
}

TEST_F(EnemyBehaviourTest, SleepModesNeverAndDestroy) {
    EnemyController* never = ThreeStates(-1);
    never->enemySleepMode = EnemySleepMode::NeverSleep;
    Wake(*never);
    never->OnInvisible();
    StepSeconds(1);
    EXPECT_TRUE(never->enemyIsAwake);

    EnemyController* gone = ThreeStates(-1);
    gone->enemySleepMode = EnemySleepMode::DestroyAfterSleep;
    // The enemy is removed within one step of leaving the screen, so only the Handle may be asked
    // afterwards.
    Handle<EnemyController> h(gone);
    Wake(*gone);
    gone->OnInvisible();
    Step(1);
    EXPECT_FALSE(h);
}

TEST_F(EnemyBehaviourTest, AlwaysAwakeWakesAtCreationAndAgainWhenFirstSeen) {
    EnemyController* enemy = ThreeStates(-1, EnemyAwakeMode::AlwaysAwake);
    // Awake without a step and without having been seen: the wake happens during creation.
    EXPECT_TRUE(enemy->enemyIsAwake);
    EXPECT_EQ(a->entered, 1);
    EXPECT_TRUE(enemy->stateFinished) << "set after the wake at creation";
    enemy->OnVisible();
    EXPECT_EQ(a->entered, 2) << "the first sight runs the wake a second time";
    // The second wake leaves the running state before entering it again, so entries and exits stay
    // paired.
    EXPECT_EQ(a->exited, 1);
}

TEST_F(EnemyBehaviourTest, AwakeByVisionWakesOnlyThroughItsProbe) {
    LayerChecker* probe = nullptr;
    EnemyController* enemy = Enemy(
        "Sleeper", {-4, 0.5f},
        [&](Object& o, EnemyController& e) {
            o.AddComponent<CountingState>();
            probe = EnemyProbe(o, "Activation", {0, 0}, 0, 2, kPlayerLayer);  // looks right, 2 units
            e.activationVision = probe;
        },
        EnemyAwakeMode::AwakeByVision);
    enemy->OnVisible();
    // From x = -4 the probe reaches only to x = -2, short of the hero at 0. Moved to -1.5, below,
    // it reaches 0.5 and covers the hero.
    Step(60);
    EXPECT_FALSE(enemy->enemyIsAwake) << "on screen alone never wakes it";
    // In this mode sight alone changes the tag, so "Enemy" does not imply that the enemy is awake.
    EXPECT_EQ(enemy->tag(), "Enemy");
    enemy->transform().SetPosition({-1.5f, 0.5f});  // the hero is now within the probe
    Step(2);
    EXPECT_TRUE(enemy->enemyIsAwake);
    EXPECT_TRUE(enemy->enemyIsActive);
}

TEST_F(EnemyBehaviourTest, WithOneStateTheRandomChooserNeverStartsASecond) {
    CountingState* only = nullptr;
    EnemyController* enemy = Enemy("Lonely", {-4, 0.5f}, [&](Object& o, EnemyController& e) {
        only = o.AddComponent<CountingState>();
        only->stateExitTime = 0.1f;
        e.randomExecutionUpdate = true;
    });
    Wake(*enemy);
    EXPECT_EQ(only->entered, 1);
    // The state is over after 0.1 s, but the random choice leaves out the current state and finds
    // no other. The enemy stays in its finished state and doesn't enter it anew.
    StepSeconds(3);
    EXPECT_EQ(only->entered, 1);
    EXPECT_TRUE(enemy->stateFinished);
}

TEST_F(EnemyBehaviourTest, RandomChooserAvoidsRepeats) {
    EnemyController* enemy = ThreeStates(0.1f);
    enemy->randomExecutionUpdate = true;
    Wake(*enemy);
    EnemyState* last = enemy->currentState.get();
    int changes = 0;
    for (int i = 0; i < 300; ++i) {
        Step();
        if (enemy->currentState.get() != last) {
            EXPECT_NE(enemy->currentState.get(), last);
            last = enemy->currentState.get();
            ++changes;
        }
    }
    // States last 0.1 s, so over 300 steps the chooser has to keep working well past its first few
    // picks. The three counts after this show that no state is left out.
    EXPECT_GT(changes, 20);
    EXPECT_GT(a->entered, 0);
    EXPECT_GT(b->entered, 0);
    EXPECT_GT(c->entered, 0);
}

TEST_F(EnemyBehaviourTest, NoStatesStaysIdleWithOneErrorLine) {
    testsupport::ErrorLog errors;
    for (bool random : {false, true}) {
        EnemyController* enemy = Enemy("Empty", {-4, 0.5f}, [&](Object&, EnemyController& e) {
            // The two passes take different routes, the ordered choosers and then the random ones,
            // and both have to cope with an empty list.
            e.randomExecutionAwake = random;
            e.randomExecutionUpdate = random;
        });
        Wake(*enemy);
        Step(30);
        EXPECT_TRUE(enemy->enemyIsAwake);
        EXPECT_EQ(enemy->currentState.get(), nullptr);
        // Asked for directly, both choosers must return without a crash and without a further
        // error line.
        enemy->ExecuteRandomStateExecptCurrent();
        enemy->ExecuteNextState();
    }
    // Waking, 30 steps and two direct calls each find no state, yet every enemy complains only
    // once.
    EXPECT_EQ(errors.lines.size(), 2u) << "one line per enemy";
}

TEST_F(EnemyBehaviourTest, ARandomPickWithNoOtherStateKeepsTheRunningOneWithOneErrorLine) {
    CountingState* only = nullptr;
    EnemyController* enemy =
        Enemy("Lonely", {-4, 0.5f}, [&](Object& o, EnemyController&) { only = o.AddComponent<CountingState>(); });
    Wake(*enemy);
    // Starts after the wake, so just the three direct calls below can add lines.
    testsupport::ErrorLog errors;
    for (int i = 0; i < 3; ++i) enemy->ExecuteRandomStateExecptCurrent();
    EXPECT_EQ(enemy->currentState.get(), only);
    // The running state is kept as it is, not left and entered again.
    EXPECT_EQ(only->entered, 1);
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(EnemyBehaviourTest, ForcingAMissingStateTypeLogsAndStartsNothing) {
    EnemyController* enemy = ThreeStates(-1);
    Wake(*enemy);
    testsupport::ErrorLog errors;
    enemy->ForceExecuteState<AI::States::EnemyHurtState>();
    // The line names the type with dots for its namespaces, and the object by its name in the
    // scene.
    EXPECT_TRUE(errors.Has("COMPONENT AI.States.EnemyHurtState IS NOT ATTACHED TO Walker"));
    EXPECT_EQ(enemy->currentState.get(), a);
}

TEST_F(EnemyBehaviourTest, HitsShakeHurtBlinkAndKillWithTheReport) {
    // The enemy isn't given the camera either; it has to find the controller in the world to shake
    // it.
    Object* cam = world->CreateObject("Main Camera");
    auto* camera = cam->AddComponent<CameraController>();
    auto* listener = world->CreateObject("Listener")->AddComponent<KillListener>();
    AI::States::EnemyHurtState* hurt = nullptr;
    EnemyController* enemy = Enemy("Brute", {-4, 0.5f}, [&](Object& o, EnemyController& e) {
        o.AddComponent<CountingState>();
        hurt = o.AddComponent<AI::States::EnemyHurtState>();
        hurt->onlyExternExecution = true;
        hurt->stateExitTime = 0.3f;
        e.health = 3;
    });
    Wake(*enemy);
    Handle<EnemyController> h(enemy);
    // Shake, hurt state, lost health and blink are all checked before any step, so they must
    // happen inside the call.
    enemy->TakeDamage(1);
    EXPECT_TRUE(camera->cameraIsShaking);
    EXPECT_EQ(enemy->currentState.get(), hurt);
    EXPECT_EQ(enemy->health, 2);
    EXPECT_TRUE(enemy->damageFeedbackEffect->playBlinkEffect);
    // Longer than the hurt state's 0.3 s. As that state runs only when called for, the enemy goes
    // back to its other one.
    StepSeconds(0.5f);
    EXPECT_NE(enemy->currentState.get(), hurt) << "the hurt state ran its exit time";
    const int before = stats().killedInRun;
    // Five points against the 2 left: the surplus is ignored and the death counts as one kill.
    enemy->TakeDamage(5);
    // The listener hears of the kill during the call, while the object itself goes by the next
    // step.
    EXPECT_EQ(listener->kills, 1);
    Step(1);
    EXPECT_FALSE(h) << "removed at death";
    EXPECT_EQ(stats().killedInRun, before + 1);
}

TEST_F(EnemyBehaviourTest, WeakPointsOnlyWhenDirectHitsAreIgnored) {
    Object* cam = world->CreateObject("Main Camera");
    auto* camera = cam->AddComponent<CameraController>();
    AI::States::EnemyHurtState* hurt = nullptr;
    EnemyController* enemy = Enemy("Armoured", {-4, 0.5f}, [&](Object& o, EnemyController& e) {
        o.AddComponent<CountingState>();
        hurt = o.AddComponent<AI::States::EnemyHurtState>();
        e.health = 2;
        e.useWeakPoints = true;
        e.canReborn = true;  // keeps the object to look at after death
    });
    Wake(*enemy);
    // More than enough to kill, yet a direct hit has no effect at all here: no damage, no shake,
    // no blink and no hurt state.
    enemy->TakeDamage(5);
    EXPECT_EQ(enemy->health, 2);
    EXPECT_FALSE(camera->cameraIsShaking);
    EXPECT_FALSE(enemy->damageFeedbackEffect->playBlinkEffect);
    EXPECT_NE(enemy->currentState.get(), hurt);
    enemy->TakeDamageFromWeakPoint(1);
    EXPECT_EQ(enemy->health, 1);
    EXPECT_TRUE(camera->cameraIsShaking);
    EXPECT_EQ(enemy->currentState.get(), hurt);
    enemy->TakeDamageFromWeakPoint(1);
    EXPECT_TRUE(enemy->enemyIsDead);
    // Health is already 0; a hit taken after death would bring it to -1.
    enemy->TakeDamageFromWeakPoint(1);
    EXPECT_EQ(enemy->health, 0) << "none after death";
}

TEST_F(EnemyBehaviourTest, DeathDropsCoinsHalfTheTimeAndApplesThreeTimesInEight) {
    // A fixed seed gives the same 800 draws in every run, so the shares below cannot fail by
    // chance now and then.
    world->random().Seed(17);
    const int deaths = 800;
    int apples = 0;
    for (int i = 0; i < deaths; ++i) {
        EnemyController* enemy =
            Enemy("Victim", {-4, 0.5f}, [&](Object& o, EnemyController&) { o.AddComponent<CountingState>(); });
        // Kills the victim in its sleep; the drops don't depend on its having been awake.
        enemy->TakeDamage(1);
        // The counter runs on over all deaths, so the value kept from the last pass is the total.
        apples = stats().applesDropped;
        Step(1);
        // Dropped apples would otherwise pile up over the 800 deaths.
        for (Object* root : world->roots())
            if (root->name() == "Apple") world->Destroy(root);
    }
    const double coinShare = static_cast<double>(stats().coinDrops) / deaths;
    const double appleShare = static_cast<double>(stats().appleDrops) / deaths;
    // The margin of 0.05 accepts 360 to 440 coin drops and, in the line below, 260 to 340 apple
    // drops out of 800.
    EXPECT_NEAR(coinShare, 0.5, 0.05);
    EXPECT_NEAR(appleShare, 0.375, 0.05);
    // A difficulty of 4 drops one or two apples a time.
    EXPECT_GE(apples, stats().appleDrops);
    // Drops count the deaths that gave apples, and apples the pieces. With one or two pieces a
    // time the total lies between the drops and twice the drops.
    EXPECT_LE(apples, 2 * stats().appleDrops);
    EXPECT_GT(apples, stats().appleDrops) << "sometimes two";
    EXPECT_EQ(stats().killedInRun, deaths);
}

TEST_F(EnemyBehaviourTest, ACoinDrawAsksTheRewardSpawnerForCoinsAtTheEnemy) {
    world->random().Seed(3);
    int deaths = 0;
    // About every second death draws coins, so a few passes are normally enough. The limit of 50
    // ends the loop if none ever does, and the assertion after it then fails.
    while (stats().coinDrops == 0 && deaths < 50) {
        EnemyController* enemy = Enemy("Victim", {-4, 0.5f}, [&](Object& o, EnemyController& e) {
            o.AddComponent<CountingState>();
            e.difficulty = 20;  // a spray of 5 to 16 steps: coins for certain
        });
        enemy->TakeDamage(1);
        ++deaths;
        Step(1);
    }
    ASSERT_EQ(stats().coinDrops, 1);
    // The coins come out over several steps after the death, so the world has to run on before
    // they are looked for.
    StepSeconds(2);
    const std::vector<RewardController*> coins = world->FindAll<RewardController>();
    ASSERT_FALSE(coins.empty());
    // The enemy died at x = -4, so adding 4 gives the coin's distance from that spot.
    for (RewardController* coin : coins) EXPECT_LT(std::fabs(coin->transform().position().x + 4), 20) << "thrown out from where it died";
}

TEST_F(EnemyBehaviourTest, GameOverPutsAwakeEnemiesInTheirIdleState) {
    AI::States::EnemyIdleState* idle = nullptr;
    EnemyController* enemy = Enemy(
        "Walker", {-4, 0.5f},
        [&](Object& o, EnemyController&) {
            o.AddComponent<CountingState>();
            idle = o.AddComponent<AI::States::EnemyIdleState>();
        },
        EnemyAwakeMode::NormalAwake, true);
    Wake(*enemy);
    auto* counting = enemy->GetComponent<CountingState>();
    // Set the enemy moving, so that the zero found after the step shows that going idle stopped
    // it.
    enemy->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
    manager->gameState = GameState::GameOver;
    Step(1);
    EXPECT_TRUE(enemy->inIdle);
    EXPECT_EQ(enemy->currentState.get(), idle);
    EXPECT_EQ(enemy->GetComponent<Rigidbody2D>()->velocity().x, 0);
    // The counting state has been replaced by now; its number of updates must stand still for as
    // long as the game is over.
    const int updates = counting->updates;
    Step(30);
    EXPECT_EQ(counting->updates, updates);
    manager->gameState = GameState::InGame;
    Step(1);
    EXPECT_FALSE(enemy->inIdle);
}

TEST_F(EnemyBehaviourTest, TheTraceLogKeepsItsNewestEntries) {
    EnemyController* enemy = ThreeStates(-1);
    for (int i = 0; i < 500; ++i) ENEMY_LOG(enemy, "line " + std::to_string(i));
    EXPECT_EQ(enemy->LogEntries(), EnemyBehaviour::kLogEntries);
    const std::string log = enemy->DebugLog();
    // The newline belongs to the search text, so that only the whole number matches and not the
    // start of a longer one.
    EXPECT_EQ(log.find("line 299\n"), std::string::npos);
    EXPECT_NE(log.find("line 300\n"), std::string::npos);
    EXPECT_NE(log.find("line 499\n"), std::string::npos);
    // An entry is a bracketed head ending in the source file's name, then the message and a blank
    // line. The name is that of the file using ENEMY_LOG, so renaming this one means changing the
    // text here.
    EXPECT_NE(log.find(", EnemyBehaviourTest.cpp]\nline 499\n\n"), std::string::npos);
}

TEST_F(EnemyBehaviourTest, WithoutAHeroAwakeEnemiesFallAsleep) {
    EnemyController* enemy = ThreeStates(-1);
    Wake(*enemy);
    world->DestroyNow(heroObject);
    // One step is enough: without a hero the enemy doesn't wait for a sleep delay.
    Step(1);
    EXPECT_FALSE(enemy->enemyIsAwake);
    EXPECT_FALSE(enemy->enemyIsActive);
}

TEST_F(EnemyBehaviourTest, FacingFollowsTheTargetWithALag) {
    EnemyController* enemy = ThreeStates(-1);
    Wake(*enemy);
    enemy->transform().SetPosition({2, 0.5f});  // the hero (x = 0) is on its left
    enemy->SetLookAtPlayer();
    Step(1);
    // The turn has been noticed but not yet made; for a short while the enemy still faces the old
    // way.
    EXPECT_TRUE(enemy->changingDirection);
    StepSeconds(0.15f);
    EXPECT_EQ(enemy->rotation.y, 180);
    // A turn of 180 about y points the object's right axis to negative x, so code that moves along
    // right() follows the facing.
    EXPECT_LT(enemy->transform().right().x, 0);
    EXPECT_FALSE(enemy->isLookingRight);
}

}  // namespace
