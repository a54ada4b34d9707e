// The movement states on the test floor (ground top at y = 0 from x = -20 to x = 5; hero at x = 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Scripts/AI/States/EnemyActivationState.h"
#include "Scripts/AI/States/Flying/ChasePlayerFlyingState.h"
#include "Scripts/AI/States/Flying/EnemyFlyParabolicLungeState.h"
#include "Scripts/AI/States/Flying/EnemyFlyToPositionState.h"
#include "Scripts/AI/States/Flying/EnemyWaveFlyState.h"
#include "Scripts/AI/States/Flying/FollowPlayerFlyingState.h"
#include "Scripts/AI/States/Jumping/EnemyJumpRightLeftState.h"
#include "Scripts/AI/States/Jumping/EnemyJumpState.h"
#include "Scripts/AI/States/Walking/EnemyChasePlayerOnGroundState.h"
#include "Scripts/AI/States/Walking/EnemyClimbState.h"
#include "Scripts/AI/States/Walking/EnemyIdleState.h"
#include "Scripts/AI/States/Walking/EnemyWalkingInDeffenseModeState.h"
#include "Scripts/AI/States/Walking/FollowWayPointsWalkingState.h"
#include "Scripts/AI/States/Walking/WalkRightLeftState.h"
#include "Scripts/Mechanisms/WayPointsManager.h"
#include "Tests/Scripts/Enemies/EnemyTestSupport.h"

using namespace enemytest;
using namespace AI::States;

namespace {

// Each test builds an enemy with Enemy(), which holds construction open until the build callback
// has added states and probes, then calls Wake() and steps the world while reading position,
// facing and current state. A step is taken as 1/60 of a second, so Step(30) is half a second.
// Wake() already runs two steps, so whatever a test samples after it includes a little movement,
// and the tolerances have to cover that. Pass body = true where gravity or ground contact matters,
// since the default enemy is a trigger box without a rigidbody.
class MovementStatesTest : public EnemyTest {
protected:
    float x(const EnemyBehaviour* e) const { return e->transform().position().x; }
    float y(const EnemyBehaviour* e) const { return e->transform().position().y; }
    // A state that finishes hands over to the next: an idle one after it shows the finish.
    static void ThenIdle(Object& o) { o.AddComponent<EnemyIdleState>(); }
    // Shows a finish only for an enemy that was given ThenIdle() after the state under test;
    // without it there is no idle state to land in.
    static bool Idling(const EnemyBehaviour* e) { return e->CurrentStateIs<EnemyIdleState>(); }
};

// The fall probe hangs 0.5 ahead of the walker and its ray runs from y = 0.5 down to y = -0.3, so
// it loses the ground once the walker passes x = 4.5. The turn is therefore due before x = 5, and
// the 5.2 bound leaves slack. There is no rigidbody, so a walker that failed to turn would carry
// on through the air and show up in maxX.
TEST_F(MovementStatesTest, WalkerPatrolsAndTurnsAtTheEdge) {
    WalkRightLeftState* walk = nullptr;
    EnemyController* enemy = Enemy("Walker", {3, 0.5f}, [&](Object& o, EnemyController&) {
        walk = o.AddComponent<WalkRightLeftState>();
        walk->fallChecker = EnemyProbe(o, "Fall", {0.5f, 0}, -90, 0.8f, kGroundLayer);
        walk->blockChecker = EnemyProbe(o, "Block", {0.4f, 0}, 0, 0.2f, kWallLayer);
    });
    Wake(*enemy);
    // The furthest point has to be tracked on every step: after two seconds the walker is on its
    // way back, and its final x alone would not show how far it went.
    float maxX = x(enemy);
    for (int i = 0; i < 120; ++i) {
        Step();
        maxX = std::max(maxX, x(enemy));
    }
    EXPECT_LT(maxX, 5.2f) << "turned at the ledge (x = 5)";
    EXPECT_LT(x(enemy), 4.0f) << "walking back";
    // A y rotation of 180 is facing left; 0 is facing right.
    EXPECT_EQ(enemy->rotation.y, 180);
}

// The walker stands at the centre of the wall and has no speed, so it cannot leave the contact.
// The block probe touches on every tick, and the facing must change on every tick too.
TEST_F(MovementStatesTest, WalkerFlipFlopsWhileItsBlockProbeStillTouches) {
    Box("Wall", {-6, 1}, {0.5f, 2}, kWallLayer);
    WalkRightLeftState* walk = nullptr;
    EnemyController* enemy = Enemy("Walker", {-6, 0.5f}, [&](Object& o, EnemyController&) {
        walk = o.AddComponent<WalkRightLeftState>();
        walk->moveSpeed = 0;
        // A circle around the walker: it touches the wall whichever way it faces.
        LayerChecker* block = EnemyProbe(o, "Block", {0, 0}, 0, 1, kWallLayer);
        block->layerCheckerType = LayerCheckerType::Circle;
        walk->blockChecker = block;
    });
    Wake(*enemy);
    std::vector<float> facings;
    for (int i = 0; i < 4; ++i) {
        Step();
        facings.push_back(enemy->rotation.y);
    }
    // Neighbouring samples are compared, not fixed angles, because the facing at the first sample
    // depends on how many flips Wake() already caused.
    EXPECT_NE(facings[0], facings[1]);
    EXPECT_NE(facings[1], facings[2]);
    EXPECT_NE(facings[2], facings[3]);
}

// frontGround and backGround are sides of the enemy, not of the world. With facingY at 180 the
// enemy's front points left, so its back probe is the one nearer the hero.
struct ChaseCase {
    const char* name;
    Vec2 enemyAt;
    float facingY;
    bool frontGround, backGround;
    bool expectChase;
};

TEST_F(MovementStatesTest, GroundChaseUsesTheProbesOfTheSideTheHeroIsOn) {
    // Probes here are empty-air rays (mask 0 never touches) or ground rays, to set each case.
    const ChaseCase cases[] = {
        {"hero ahead, front edge", {-4, 0.5f}, 0, false, true, false},
        {"hero ahead, ground", {-4, 0.5f}, 0, true, false, true},
        {"hero behind, back edge", {-4, 0.5f}, 180, true, false, false},
        {"hero behind, back ground", {-4, 0.5f}, 180, false, true, true},
    };
    for (const ChaseCase& c : cases) {
        EnemyChasePlayerOnGroundState* chase = nullptr;
        EnemyController* enemy = Enemy("Chaser", c.enemyAt, [&](Object& o, EnemyController& e) {
            o.transform().SetEulerAngles({0, c.facingY, 0});
            chase = o.AddComponent<EnemyChasePlayerOnGroundState>();
            chase->stateInactive = true;  // started by the test only
            // Both rays reach 0.3 below the ground top, so the layer passed here is what decides
            // whether they touch.
            chase->fallChecker = EnemyProbe(o, "Fall", {0.5f, 0}, -90, 0.8f, c.frontGround ? kGroundLayer : 31);
            chase->fallCheckerBack = EnemyProbe(o, "FallBack", {-0.5f, 0}, -90, 0.8f, c.backGround ? kGroundLayer : 31);
            e.enemySleepMode = EnemySleepMode::NeverSleep;
        });
        // The state is asked directly, without Wake() or a step, so the enemy is still exactly
        // where the case put it.
        EXPECT_EQ(chase->StateCanBeExecuted(), c.expectChase) << c.name;
        // Read after StateCanBeExecuted(), for the same decision: the hero is on the right, so
        // going back is expected just when the enemy faces left.
        EXPECT_EQ(chase->goBack, c.facingY != 0) << c.name;
        // Removed at once so that the next case starts without this chaser on the same spot. The
        // enemy and chase pointers must not be used after this.
        world->DestroyNow(&enemy->gameObject());
    }
}

// From (-4, 0.5) to (-3.5, 6) the offset is (0.5, 5.5), about 5.52 long, so the unit direction has
// an x of only 0.09. Used as it is, that would slow the walk to a crawl; being within 0.2 it is
// raised to 1.
TEST_F(MovementStatesTest, ChaserWithTheHeroStraightAboveWalksAtFullSpeed) {
    heroObject->transform().SetPosition({-3.5f, 6});
    // Without this the hero would drop from y = 6 and the direction would no longer be nearly
    // vertical.
    hero->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    EnemyChasePlayerOnGroundState* chase = nullptr;
    EnemyController* enemy = Enemy("Chaser", {-4, 0.5f}, [&](Object& o, EnemyController&) {
        chase = o.AddComponent<EnemyChasePlayerOnGroundState>();
        chase->chaseOfFset = {0, 0};
    });
    Wake(*enemy);
    ASSERT_TRUE(enemy->CurrentStateIs<EnemyChasePlayerOnGroundState>());
    EXPECT_EQ(chase->direction.x, 1) << "|x| <= 0.2 becomes its sign";
    // Sampled after Wake(), so that the difference covers exactly one step of speed / 60.
    const float before = x(enemy);
    Step(1);
    EXPECT_NEAR(x(enemy) - before, chase->speed / 60, 1e-4f);
}

// With the hero at x = 0 and an offset of 2, a chaser coming from the left aims at x = -2.
TEST_F(MovementStatesTest, ChaseStopsShortOfTheHeroByItsOffsetAndHasNoNanOnTheAimPoint) {
    EnemyChasePlayerOnGroundState* chase = nullptr;
    EnemyController* enemy = Enemy(
        "Chaser", {-6, 0.5f},
        [&](Object& o, EnemyController&) {
            chase = o.AddComponent<EnemyChasePlayerOnGroundState>();
            chase->chaseOfFset = {2, 0};
            ThenIdle(o);
        },
        EnemyAwakeMode::NormalAwake, true);
    Wake(*enemy);
    StepSeconds(2);
    EXPECT_NEAR(x(enemy), -2, 0.35f);
    EXPECT_TRUE(Idling(enemy)) << "finished at the offset";
    // Here the vector to the aim point has next to no length, and normalising a zero vector
    // divides by zero. CalculateDirection() is called by hand below because the finished state no
    // longer runs it.
    enemy->transform().SetPosition({-2, 0.5f});  // right on the aim point
    Step(1);
    chase->CalculateDirection();
    EXPECT_FALSE(std::isnan(chase->direction.x));
    EXPECT_FALSE(chase->StateCanBeExecuted());
}

// The wall's right face is at x = -4.5. From x = -4.1 the probe points left for 0.6 and ends at x
// = -4.7, just inside it. The wall stands from y = 0 to y = 8, so contact lasts all the way up to
// the hero's height of 6.
TEST_F(MovementStatesTest, ClimberGoesUpItsWallTowardsTheHero) {
    heroObject->transform().SetPosition({-3, 6});
    hero->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Box("Wall", {-5, 4}, {1, 8}, kWallLayer);
    EnemyClimbState* climb = nullptr;
    EnemyController* enemy = Enemy("Climber", {-4.1f, 1}, [&](Object& o, EnemyController&) {
        climb = o.AddComponent<EnemyClimbState>();
        climb->wallChecker = EnemyProbe(o, "Wall", {0, 0}, 180, 0.6f, kWallLayer);
        climb->offsetY = 0;
        climb->speed = 3;
        ThenIdle(o);
    });
    Wake(*enemy);
    ASSERT_TRUE(enemy->CurrentStateIs<EnemyClimbState>());
    StepSeconds(1);
    // One second at speed 3 from y = 1 gives 4; the 0.2 tolerance takes in the two steps, 0.1
    // units, already climbed in Wake().
    EXPECT_NEAR(y(enemy), 4, 0.2f);
    StepSeconds(2);
    // The remaining 2 units need about 0.7 seconds, so the climb is over well within the two
    // given.
    EXPECT_NEAR(y(enemy), 6, 0.35f);
    EXPECT_TRUE(Idling(enemy));
    // No wall: refused.
    enemy->transform().SetPosition({-2, 1});
    // From x = -2 the probe ends at x = -2.6, far short of the wall face.
    EXPECT_FALSE(climb->StateCanBeExecuted());
}

// The vision circle has a radius of 4. At (-6, 4) the hero by the origin is more than 6 away, so
// the wave flight goes on; at (-3, 2) he is within 4 and the chase replaces it, though the wave
// state has not finished.
TEST_F(MovementStatesTest, AirChaseReachesItsAimPointAndVisionTriggersInterrupt) {
    ChasePlayerFlyingState* chase = nullptr;
    EnemyController* enemy = Enemy("Bat", {-6, 4}, [&](Object& o, EnemyController&) {
        o.AddComponent<EnemyWaveFlyState>();
        chase = o.AddComponent<ChasePlayerFlyingState>();
        // Keeps the chase out of the normal run of states, so that only its vision trigger can
        // start it here.
        chase->onlyExternExecution = true;
        chase->speed = 6;
        chase->enemyVision = EnemyProbe(o, "Vision", {0, 0}, 0, 4, kPlayerLayer);
        chase->enemyVision->layerCheckerType = LayerCheckerType::Circle;
    });
    Wake(*enemy);
    EXPECT_TRUE(enemy->CurrentStateIs<EnemyWaveFlyState>());
    Step(30);
    EXPECT_TRUE(enemy->CurrentStateIs<EnemyWaveFlyState>()) << "the hero is out of sight";
    enemy->transform().SetPosition({-3, 2});
    Step(2);
    ASSERT_TRUE(enemy->CurrentStateIs<ChasePlayerFlyingState>()) << "seen: the chase cuts in";
    StepSeconds(1.5f);
    EXPECT_LT(Vec2::Distance(enemy->transform().position().xy(), heroObject->transform().position().xy()), 0.5f);
}

TEST_F(MovementStatesTest, FlyToPositionGoesToItsDestinationOrFinishesAtOnceWithoutOne) {
    EnemyFlyToPositionState* fly = nullptr;
    EnemyController* enemy = Enemy("Flyer", {-6, 4}, [&](Object& o, EnemyController&) {
        fly = o.AddComponent<EnemyFlyToPositionState>();
        ThenIdle(o);
    });
    Wake(*enemy);
    // Together with the idle check this shows that the state was really entered once and then
    // finished, not passed over.
    EXPECT_EQ(fly->GetExecutionTimes(), 1);
    EXPECT_TRUE(Idling(enemy)) << "no destination: finished on its first tick";
    Object* point = world->CreateObject("Point");
    point->transform().SetPosition({-10, 6});
    // Must come before the forced run: without a destination the state would again finish on its
    // first tick. The trip from (-6, 4) to (-10, 6) is about 4.5 units.
    fly->SetDestination(point);
    enemy->ForceExecuteState<EnemyFlyToPositionState>();
    StepSeconds(1);
    EXPECT_NEAR(x(enemy), -10, 0.35f);
    EXPECT_NEAR(y(enemy), 6, 0.35f);
    EXPECT_TRUE(Idling(enemy));
}

// The dip is followed through the lowest height seen, since the hawk ends high again and its final
// y would not show it. The loop stops on the step where the idle state takes over, so the later
// checks read the place where the lunge ended; three seconds is the limit.
TEST_F(MovementStatesTest, LungeSwoopsDownToTheHerosHeightAndBackUp) {
    EnemyFlyParabolicLungeState* lunge = nullptr;
    EnemyController* enemy = Enemy("Hawk", {-8, 6}, [&](Object& o, EnemyController&) {
        lunge = o.AddComponent<EnemyFlyParabolicLungeState>();
        lunge->moveSpeed = {6, 6};
        lunge->maxDistance = 4;
        ThenIdle(o);
    });
    Wake(*enemy);
    float lowest = y(enemy);
    for (int i = 0; i < 180 && !Idling(enemy); ++i) {
        Step();
        lowest = std::min(lowest, y(enemy));
    }
    EXPECT_LT(lowest, 1) << "down near the hero";
    EXPECT_TRUE(lunge->goUp);
    EXPECT_TRUE(Idling(enemy));
    EXPECT_GT(y(enemy), 4) << "and back up";
    EXPECT_GT(x(enemy), -4) << "moving on past the hero";
}

TEST_F(MovementStatesTest, WaveFlyerBobsAroundItsHeight) {
    EnemyController* enemy = Enemy("Wisp", {-4, 4}, [&](Object& o, EnemyController&) {
        auto* wave = o.AddComponent<EnemyWaveFlyState>();
        wave->speed = 3;
        wave->amplitude = 2;
    });
    Wake(*enemy);
    // Start values outside the heights expected here, so the first step replaces both.
    float lo = 100, hi = -100;
    for (int i = 0; i < 240; ++i) {
        Step();
        lo = std::min(lo, y(enemy));
        hi = std::max(hi, y(enemy));
    }
    EXPECT_GT(hi - lo, 1);
    // The whole swing, top to bottom, stays under 2 even with amplitude set to 2: the field is not
    // the distance from the middle to the peak.
    EXPECT_LT(hi - lo, 2);
    // The middle of the swing is checked as well, because a flyer that drifted steadily up or down
    // could pass the two checks on its size.
    EXPECT_NEAR((hi + lo) / 2, 4, 0.8f);
}

// The frog's box is 0.8 high, so at y = 0.41 it rests just 0.01 above the ground. Its ground probe
// runs from y = 0.01 to y = -0.09 and touches at rest, but lets go once the frog has risen about
// 0.1. A real body is needed for the jump force and the fall back.
TEST_F(MovementStatesTest, JumperHopsAndFinishesOnTheGround) {
    EnemyJumpState* jump = nullptr;
    EnemyController* enemy = Enemy(
        "Frog", {-6, 0.41f},
        [&](Object& o, EnemyController&) {
            jump = o.AddComponent<EnemyJumpState>();
            jump->jumpForce = {2, 6};
            jump->groundChecker = EnemyProbe(o, "Ground", {0, -0.4f}, -90, 0.1f, kGroundLayer);
            ThenIdle(o);
        },
        EnemyAwakeMode::NormalAwake, true);
    Wake(*enemy);
    float top = y(enemy);
    for (int i = 0; i < 180 && !Idling(enemy); ++i) {
        Step();
        top = std::max(top, y(enemy));
    }
    EXPECT_GT(top, 1.5f);
    EXPECT_TRUE(Idling(enemy));
    EXPECT_GT(x(enemy), -6) << "forwards, the way it faces";
}

// No idle state is added, since this one is meant to keep hopping; ten seconds are watched and the
// hops counted.
TEST_F(MovementStatesTest, JumpRightLeftHopsRepeatedly) {
    EnemyJumpRightLeftState* hop = nullptr;
    EnemyController* enemy = Enemy(
        "Toad", {-8, 0.41f},
        [&](Object& o, EnemyController&) {
            hop = o.AddComponent<EnemyJumpRightLeftState>();
            hop->jumpForce = {1, 5};
            hop->groundChecker = EnemyProbe(o, "Ground", {0, -0.4f}, -90, 0.1f, kGroundLayer);
            hop->fallChecker = EnemyProbe(o, "Fall", {0.5f, 0}, -90, 0.8f, kGroundLayer);
        },
        EnemyAwakeMode::NormalAwake, true);
    Wake(*enemy);
    int takeOffs = 0;
    bool air = false;
    for (int i = 0; i < 600; ++i) {
        Step();
        const bool up = y(enemy) > 0.8f;
        // Counts only the step on which the toad rises past 0.8, about twice its resting height,
        // so one hop is one take-off however many steps it stays up.
        if (up && !air) ++takeOffs;
        air = up;
    }
    EXPECT_GE(takeOffs, 3);
    EXPECT_GT(x(enemy), -8);
}

// Standing at x = 1 with limits of -1 and 1, the guard records the range 0 to 2. A low end of
// exactly 0 is the case of interest: zero is a valid limit and cannot stand for "not recorded
// yet", which is why rangeRecorded is a separate flag.
TEST_F(MovementStatesTest, DefenceWalkKeepsTheRangeItFirstRecordedEvenOneStartingAtZero) {
    EnemyWalkingInDeffenseModeState* pace = nullptr;
    EnemyController* enemy = Enemy("Guard", {1, 0.5f}, [&](Object& o, EnemyController&) {
        pace = o.AddComponent<EnemyWalkingInDeffenseModeState>();
        pace->minX = -1;  // the range runs from x = 0 to x = 2
        pace->maxX = 1;
        pace->moveSpeed = 3;
        // The pairs hold the addresses of the state's two probe fields, so the loop body can
        // create each probe and store it straight into the state.
        for (auto [probe, local] : {std::pair{&pace->fallCheckerFront, 0.5f}, std::pair{&pace->fallCheckerBack, -0.5f}})
            *probe = EnemyProbe(o, "Fall", {local, 0}, -90, 0.8f, kGroundLayer);
        ThenIdle(o);
    });
    heroObject->transform().SetPosition({-10, 0.5f});
    Wake(*enemy);
    ASSERT_TRUE(enemy->CurrentStateIs<EnemyWalkingInDeffenseModeState>());
    EXPECT_TRUE(pace->rangeRecorded);
    EXPECT_FLOAT_EQ(pace->minTempX, 0);
    EXPECT_FLOAT_EQ(pace->maxTempX, 2);
    for (int run = 0; run < 3; ++run) {
        // At speed 3 this is enough for 4.5 units, while either end of the range is 1 unit from
        // the start.
        StepSeconds(1.5f);
        EXPECT_TRUE(Idling(enemy)) << "run " << run << " left its range";
        EXPECT_GT(x(enemy), -0.2f);
        EXPECT_LT(x(enemy), 2.2f);
        // Back to the middle before the state is forced, so that each run starts inside the range.
        enemy->transform().SetPosition({1, 0.5f});
        enemy->ForceExecuteState<EnemyWalkingInDeffenseModeState>();
        EXPECT_FLOAT_EQ(pace->minTempX, 0) << "recorded once, not again because its low end is 0";
        EXPECT_FLOAT_EQ(pace->maxTempX, 2);
    }
}

// The eye is a ray 3 units long. From x = -6 it ends at x = -3, short of the hero; from x = -2 it
// would reach x = 1 and so meets him at x = 0.
TEST_F(MovementStatesTest, ActivationWakesOnceWhenTheHeroEntersItsProbe) {
    EnemyActivationState* activation = nullptr;
    EnemyController* enemy = Enemy("Statue", {-6, 0.5f}, [&](Object& o, EnemyController&) {
        activation = o.AddComponent<EnemyActivationState>();
        activation->awakeDuration = 0.5f;
        activation->enemyActivationVision = EnemyProbe(o, "Eye", {0, 0}, 0, 3, kPlayerLayer);
        ThenIdle(o);
    });
    Wake(*enemy);
    Step(30);
    EXPECT_FALSE(activation->awakening);
    enemy->transform().SetPosition({-2, 0.5f});
    Step(1);
    EXPECT_TRUE(activation->awakening);
    // Noticing the hero only begins the awakening: the state holds on for awakeDuration, 0.5
    // seconds, before the idle state may follow.
    EXPECT_FALSE(Idling(enemy));
    StepSeconds(0.6f);
    EXPECT_TRUE(Idling(enemy));
}

// Coming from the left, the imp settles on the hero's left at x = -1.5, 2 above him. The tolerance
// of 0.4 leaves room for the 0.2 of maxDistance, within which it need not close in further.
TEST_F(MovementStatesTest, FollowFlyerKeepsBesideTheHeroAndTurnsWithALag) {
    AIEnemies::FollowPlayerFlyingState* follow = nullptr;
    EnemyController* enemy = Enemy("Imp", {-6, 3}, [&](Object& o, EnemyController&) {
        follow = o.AddComponent<AIEnemies::FollowPlayerFlyingState>();
        follow->offset = {1.5f, 2};
        follow->maxDistance = 0.2f;
        follow->speed = 5;
    });
    Wake(*enemy);
    StepSeconds(2);
    EXPECT_NEAR(x(enemy), -1.5f, 0.4f);
    EXPECT_NEAR(y(enemy), 2.5f, 0.4f);
    enemy->transform().SetPosition({4, 3});  // past the hero: it turns to face left
    StepSeconds(0.6f);
    // Only the facing is checked, after 0.6 seconds to let the delayed turn happen; a negative x
    // of the right vector means it looks left.
    EXPECT_LT(enemy->transform().right().x, 0);
}

}  // namespace

namespace {

class WayPointWalk : public MovementStatesTest {
protected:
    // The points become children of one set object, created in the order given, and are placed
    // after parenting with SetPosition(). Call it before Enemy(), since the build callback stores
    // the returned manager in the walking state.
    WayPointsManager* Points(const std::vector<Vec2>& at) {
        Object* set = world->CreateObject("Points");
        auto* points = set->AddComponent<WayPointsManager>();
        for (std::size_t i = 0; i < at.size(); ++i) {
            Object* p = world->CreateObject("P" + std::to_string(i), set);
            p->transform().SetPosition(at[i]);
        }
        return points;
    }
};

// The second point is 2.5 above the walker's path, so a distance that took in the height could not
// reach zero there. One leg is 5 units, about 1.25 seconds at speed 4 plus the 0.2 delay, which
// leaves time for several turns in 400 steps.
TEST_F(WayPointWalk, WalksFromPointToPointCountingOnlyTheXUnlessToldToTakeTheHeight) {
    WayPointsManager* points = Points({{-8, 0.5f}, {-3, 3}});  // the second is high above the walk
    AI::States::FollowWayPointsWalkingState* walk = nullptr;
    EnemyController* enemy = Enemy(
        "Beetle", {-6, 0.5f},
        [&](Object& o, EnemyController&) {
            walk = o.AddComponent<AI::States::FollowWayPointsWalkingState>();
            walk->wayPointsManager = points;
            walk->speed = 4;
            walk->delayBetwenPoints = 0.2f;
        },
        EnemyAwakeMode::NormalAwake, true);
    heroObject->transform().SetPosition({4, 0.5f});
    Wake(*enemy);
    std::vector<float> turns;
    float last = x(enemy);
    float dir = 0;
    for (int i = 0; i < 400; ++i) {
        Step();
        const float d = x(enemy) - last;
        // Movement below 1e-4 is ignored, so the pause at a point is not taken for a turn. With
        // dir at 0, a first move to the right is recorded too, but that entry lies between the two
        // ends and changes neither the maximum nor the minimum.
        if (std::fabs(d) > 1e-4f && (d > 0) != (dir > 0)) {
            turns.push_back(x(enemy));
            dir = d;
        }
        last = x(enemy);
    }
    ASSERT_GE(turns.size(), 3u) << "there and back, and there again";
    EXPECT_GT(*std::max_element(turns.begin(), turns.end()), -3.3f) << "the high point counted reached by its x";
    EXPECT_LT(*std::min_element(turns.begin(), turns.end()), -7.7f);
    EXPECT_LT(enemy->transform().position().y, 1) << "a walker stays on the ground";
}

TEST_F(WayPointWalk, StopsWhileTheHeroIsInItsVisionAndRefusesAnEdge) {
    WayPointsManager* points = Points({{-2, 0.5f}, {-10, 0.5f}});
    AI::States::FollowWayPointsWalkingState* walk = nullptr;
    EnemyController* enemy = Enemy(
        "Beetle", {-6, 0.5f},
        [&](Object& o, EnemyController&) {
            walk = o.AddComponent<AI::States::FollowWayPointsWalkingState>();
            walk->wayPointsManager = points;
            walk->speed = 3;
            walk->enemyVision = EnemyProbe(o, "Vision", {0, 0}, 0, 3, kPlayerLayer);
            walk->fallChecker = EnemyProbe(o, "Fall", {0.5f, 0}, -90, 0.8f, kGroundLayer);
            walk->blockChecker = EnemyProbe(o, "Block", {0.5f, 0}, 0, 0.1f, kWallLayer);
            ThenIdle(o);
        },
        EnemyAwakeMode::NormalAwake, true);
    heroObject->transform().SetPosition({4, 0.5f});
    Wake(*enemy);
    ASSERT_TRUE(enemy->CurrentStateIs<AI::States::FollowWayPointsWalkingState>());
    StepSeconds(0.8f);  // towards x = -2, the hero (x = 4) comes within 3 units of the probe
    // Placed relative to the walker, 1.5 ahead of it and so inside the 3 unit vision ray, wherever
    // the walk has brought it by now.
    heroObject->transform().SetPosition({x(enemy) + 1.5f, 0.5f});
    Step(3);
    EXPECT_TRUE(Idling(enemy)) << "seen: the patrol ends";
    // The same vision that ended the patrol also keeps it from starting again.
    EXPECT_FALSE(walk->StateCanBeExecuted());
    // The hero is moved far behind the walker first, so that the refusal below comes from the edge
    // and not from seeing him. At x = 4.6 the fall probe hangs at x = 5.1, just past the end of
    // the ground.
    heroObject->transform().SetPosition({-15, 0.5f});
    enemy->transform().SetPosition({4.6f, 0.5f});  // its fall probe over the ledge at x = 5
    Step(1);
    EXPECT_FALSE(walk->StateCanBeExecuted());
}

}  // namespace
