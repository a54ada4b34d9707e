// The boss attack patterns and the controllers that chain them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/AI/FinalBosses/AlienBoss/AlienFinalBossController.h"
#include "Scripts/AI/FinalBosses/DraculaBoss/DraculaController.h"
#include "Scripts/AI/FinalBosses/HeadBoss/HeadBossController.h"
#include "Scripts/AI/FinalBosses/Patterns/ActivatePlatformsState.h"
#include "Scripts/AI/FinalBosses/Patterns/BulletRainState.h"
#include "Scripts/AI/FinalBosses/Patterns/OneShootState.h"
#include "Scripts/AI/FinalBosses/Patterns/ThrowObjectsState.h"
#include "Scripts/CombatSystem2D/ThrowableObject.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Bosses/BossTestSupport.h"

using namespace bosstest;

namespace {

// Adds a builder for a boss whose only state is a bullet rain. The tests then change the rain's
// public fields and enter it by force, so one boss can serve several cases.
class BossPatternsTest : public BossTest {
protected:
    // Null until Rain has run. It is the object the rain aims by, kept here so that a test can
    // turn it between entries.
    Object* pivot = nullptr;
    // A circle or ray rain on a plain general boss, entered by hand.
    BulletRainState* Rain(ShootShape shape, float pivotAngle, int perRound, int rounds) {
        // Filled in by the setup callback, which MakeBoss has run by the time it returns, so the
        // pointer handed back is set.
        BulletRainState* rain = nullptr;
        MakeBoss<DraculaBoss::DraculaController>("Boss", {-4, 0.75f}, kUntitledBoss, [&](Object& o, auto&) {
            pivot = world->CreateObject("Pivot", &o);
            pivot->transform().SetEulerAngles({0, 0, pivotAngle});
            rain = o.AddComponent<BulletRainState>();
            rain->shootShape = shape;
            rain->pivot = pivot;
            rain->firePrefab = TemplateRef("Projectiles/MagicBolt");
            rain->shootsPerRound = perRound;
            rain->shootRounds = rounds;
            // Shots of a round come 0.1 s apart and rounds 0.5 s apart. The waits in the circle
            // test are chosen to fit between these two.
            rain->delayBetweenShoots = 0.1f;
            rain->shootRoundDelay = 0.5f;
        });
        return rain;
    }
};

}  // namespace

TEST_F(BossPatternsTest, CircleRainCountsItsCopiesRoundByRound) {
    // firstRound is the number of shots after 0.35 s, and total the number once all rounds are
    // over. Both are counted from the entry into the state, not from the case before.
    struct Case {
        float angle;
        int perRound, rounds;
        int firstRound, total;
    };
    // 300 + 180 passes 360: one copy first; a second round starts at 310.
    BulletRainState* rain = Rain(ShootShape::Circle, 0, 2, 2);
    auto* boss = rain->gameObject().GetComponent<FinalBossBehaviour>();
    PastPresentation();  // it has chosen its one state by now; each case enters it afresh
    for (Case c :
         {Case{300, 2, 2, 1, 2}, Case{0, 2, 2, 2, 4}, Case{0, 1, 3, 1, 3}, Case{0, 0, 2, 1, 2}, Case{0, -3, 2, 1, 2}}) {
        // With 2 per round the shots are 180 degrees apart: from 0 that gives 0 and 180, two
        // copies, and 4 over two rounds. One per round gives one copy each time. Zero and -3 also
        // come to one copy a round, so two rounds make 2.
        pivot->transform().SetEulerAngles({0, 0, c.angle});
        rain->shootsPerRound = c.perRound;
        rain->shootRounds = c.rounds;
        boss->ForceExecutionState(rain);
        StepSeconds(0.35f);  // inside the first round
        EXPECT_EQ(rain->shotsFired, c.firstRound) << c.angle << " " << c.perRound;
        // Long enough for the longest case, three rounds with their 0.5 s pauses, to run out; a
        // shot too many would show in the total.
        StepSeconds(3);
        EXPECT_EQ(rain->shotsFired, c.total) << c.angle << " " << c.perRound;
        EXPECT_TRUE(rain->checkNumberOfProjectiles) << "no exit time: it leaves the end to others";
    }
}

// The 0.5 s delay is served twice, so the first shot is due at about 1.0 s: none at 0.95 s, one at
// 1.05 s. The second follows 0.3 s later, inside the 1.35 s reached at the end.
TEST_F(BossPatternsTest, RayRainWaitsItsDelayTwiceAndFiresAlongThePivot) {
    BulletRainState* rain = Rain(ShootShape::Ray, 90, 2, 1);
    rain->stateExecuteDelay = 0.5f;
    rain->delayBetweenShoots = 0.3f;
    auto* boss = rain->gameObject().GetComponent<FinalBossBehaviour>();
    PastPresentation();
    boss->ForceExecutionState(rain);  // the frame's delay, then the state's own
    StepSeconds(0.95f);
    EXPECT_EQ(rain->shotsFired, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(rain->shotsFired, 1);
    // A pivot turned by 90 degrees points straight up: (cos 90, sin 90) = (0, 1). The tolerance
    // takes up the rounding of the rotation.
    EXPECT_NEAR(rain->direction.x, 0, 1e-3);
    EXPECT_NEAR(rain->direction.y, 1, 1e-3);
    StepSeconds(0.3f);
    EXPECT_EQ(rain->shotsFired, 2);
}

// Five spikes can't be halved evenly, so a throw is either 2 or 3 of them, while the state still
// waits once for each of the five.
TEST_F(BossPatternsTest, RandomThrowOfFiveThrowsTwoOrThreeAndAlwaysWaitsFive) {
    ThrowObjectsState* throwState = nullptr;
    auto* boss =
        MakeBoss<HeadBoss::HeadBossController>("Head", {-4, 0.75f}, FinalBossId::SoulEater, [&](Object& o, auto&) {
            throwState = o.AddComponent<ThrowObjectsState>();
            // Five waits of 0.2 s take 1.0 s, which fits into the 1.2 s each run is given.
            throwState->delayBetweenObjects = 0.2f;
            for (int i = 0; i < 5; ++i) {
                Object* spike = world->CreateObject("Spike" + std::to_string(i));
                spike->transform().SetPosition({-8.0f + static_cast<float>(i), 6});
                throwState->spikes.emplace_back(spike->AddComponent<ThrowableObject>());
            }
        });
    PastPresentation();
    std::set<int> counts;
    for (int run = 0; run < 24; ++run) {
        // Read before the state is entered, since entering may change it. As the delay never
        // grows, the 1.2 s below stays enough for all 24 runs.
        const float before = throwState->delayBetweenObjects;
        boss->ForceExecutionState(throwState);
        EXPECT_LE(throwState->delayBetweenObjects, before) << "the delay only shrinks";
        StepSeconds(1.2f);
        EXPECT_EQ(throwState->waits, 5);
        EXPECT_TRUE(throwState->thrown == 2 || throwState->thrown == 3) << throwState->thrown;
        counts.insert(throwState->thrown);
    }
    EXPECT_EQ(counts, (std::set<int>{2, 3})) << "both halves come up";
}

// Enters a platform state with an empty platform list twice. The one error line must come from the
// two entries together, and the state must still end.
TEST_F(BossPatternsTest, ActivatingWithNoPlatformsSaysSoOnceAndStillFinishes) {
    testsupport::LogLines errors(LogLevel::Error);
    ActivatePlatformsState* move = nullptr;
    auto* boss = MakeBoss<DraculaBoss::DraculaController>("Dracula", {-4, 0.75f}, kUntitledBoss, [&](Object& o, auto&) {
        move = o.AddComponent<DraculaBoss::MovePlatformsState>();
        // Shorter than the 0.3 s waited after each entry, so the exit time has passed before the
        // second entry and again before the final check.
        move->stateExitTime = 0.2f;
    });
    boss->ForceExecutionState(move);
    StepSeconds(0.3f);
    boss->ForceExecutionState(move);
    StepSeconds(0.3f);
    EXPECT_TRUE(boss->stateFinished);
    EXPECT_EQ(errors.lines.size(), 1u);
}

namespace {

// Runs one finished state through the controller many times and tallies what comes next.
template <class Boss, class Finished>
std::map<std::string, int> NextStates(BossTest& t, Boss& boss, int trials) {
    std::map<std::string, int> tally;
    for (int i = 0; i < trials; ++i) {
        // Each trial goes back to the same finished state, so the tally holds what follows that
        // state alone and not a walk from state to state. The world isn't stepped, so only the
        // controller's draw decides.
        boss.template ForceExecuteState<Finished>();
        boss.stateFinished = true;
        boss.OnFinalBossUpdate();
        tally[boss.RunningStateTypeName()]++;
    }
    (void)t;
    return tally;
}

}  // namespace

// Tallies what follows each state of the two controllers and compares the shares with the expected
// odds. The chaser row has two draws: 0.4 go to the spiral at once, and the other 0.6 are split
// again, 0.6 x 0.4 = 0.24 and 0.6 x 0.6 = 0.36.
TEST_F(BossPatternsTest, HeadAndAlienFollowTheirTables) {
    auto* head =
        MakeBoss<HeadBoss::HeadBossController>("Head", {-4, 0.75f}, FinalBossId::SoulEater, [](Object& o, auto&) {
            o.AddComponent<HeadBoss::FireRainState>();
            o.AddComponent<HeadBoss::LaunchFireChaserState>();
            o.AddComponent<HeadBoss::LaunchSpiralBulletsState>();
        });
    auto* alien = MakeBoss<AlienBoss::AlienFinalBossController>(
        "Alien", {4, 0.75f}, FinalBossId::BlindPunisher, [](Object& o, auto&) {
            o.AddComponent<AlienBoss::ThrowSpikesState>();
            o.AddComponent<AlienBoss::LaunchFireWaveState>();
            o.AddComponent<AlienBoss::CircularBulletRainState>();
        });
    constexpr int kTrials = 2000;
    struct Row {
        std::map<std::string, int> got;
        std::map<std::string, double> share;
    };
    const Row rows[] = {
        {NextStates<HeadBoss::HeadBossController, HeadBoss::FireRainState>(*this, *head, kTrials),
         {{"HeadBoss.LaunchFireChaserState", 0.25}, {"HeadBoss.FireRainState", 0.75}}},
        {NextStates<HeadBoss::HeadBossController, HeadBoss::LaunchFireChaserState>(*this, *head, kTrials),
         {{"HeadBoss.LaunchSpiralBulletsState", 0.4},
          {"HeadBoss.LaunchFireChaserState", 0.24},  // only through the second draw
          {"HeadBoss.FireRainState", 0.36}}},
        {NextStates<HeadBoss::HeadBossController, HeadBoss::LaunchSpiralBulletsState>(*this, *head, kTrials),
         {{"HeadBoss.LaunchFireChaserState", 0.25}, {"HeadBoss.FireRainState", 0.75}}},
        {NextStates<AlienBoss::AlienFinalBossController, AlienBoss::ThrowSpikesState>(*this, *alien, kTrials),
         {{"AlienBoss.LaunchFireWaveState", 0.25}, {"AlienBoss.CircularBulletRainState", 0.75}}},
        {NextStates<AlienBoss::AlienFinalBossController, AlienBoss::LaunchFireWaveState>(*this, *alien, kTrials),
         {{"AlienBoss.ThrowSpikesState", 0.25}, {"AlienBoss.CircularBulletRainState", 0.75}}},
        {NextStates<AlienBoss::AlienFinalBossController, AlienBoss::CircularBulletRainState>(*this, *alien, kTrials),
         {{"AlienBoss.ThrowSpikesState", 0.25}, {"AlienBoss.LaunchFireWaveState", 0.75}}},
    };
    int i = 0;
    for (const Row& row : rows) {
        // The loop below looks only at the expected names, so this is what catches a state that
        // should not follow at all.
        EXPECT_EQ(row.got.size(), row.share.size()) << "row " << i;
        for (const auto& [name, share] : row.share) {
            auto it = row.got.find(name);
            const double seen = it == row.got.end() ? 0 : static_cast<double>(it->second) / kTrials;
            // Over 2000 trials a share strays by about 0.011 (one standard deviation, the square
            // root of 0.24 / 2000 for a share of 0.4), so 0.04 leaves room for chance and still
            // tells 0.25 from 0.36.
            EXPECT_NEAR(seen, share, 0.04) << "row " << i << " " << name;
        }
        ++i;
    }
}

TEST_F(BossPatternsTest, DraculaNeverRepeatsItsState) {
    auto* dracula =
        MakeBoss<DraculaBoss::DraculaController>("Dracula", {-4, 0.75f}, kUntitledBoss, [](Object& o, auto&) {
            o.AddComponent<DraculaBoss::CircularBulletRainState>();
            o.AddComponent<DraculaBoss::SpiralBulletRainState>();
            o.AddComponent<DraculaBoss::LeftHandShootState>();
        });
    // Puts the controller in a known state, so the first comparison in the loop has a real state
    // to differ from.
    dracula->ForceExecuteState<DraculaBoss::SpiralBulletRainState>();
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string before = dracula->RunningStateTypeName();
        dracula->stateFinished = true;
        dracula->OnFinalBossUpdate();
        const std::string after = dracula->RunningStateTypeName();
        // Stops at the first repeat and prints the round it came in.
        ASSERT_NE(after, before) << i;
        seen.insert(after);
    }
    EXPECT_EQ(seen.size(), 3u);
    // The flag is what lets the controller move on. With it cleared, an update has to leave the
    // running state alone.
    dracula->stateFinished = false;
    const std::string running = dracula->RunningStateTypeName();
    dracula->OnFinalBossUpdate();
    EXPECT_EQ(dracula->RunningStateTypeName(), running) << "nothing changes while a state runs";
}
