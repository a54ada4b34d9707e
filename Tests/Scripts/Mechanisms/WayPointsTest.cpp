// Way points and their followers: the cyclic list and its wrap, the looping and
// returning list with its closed loop, the followers' stops, pauses and
// arrival, and sets without points.
#include <gtest/gtest.h>

#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/Mechanisms/FollowWayPoints.h"
#include "Scripts/Mechanisms/FollowWayPointsActivator.h"
#include "Scripts/Mechanisms/FollowWayPointsController.h"
#include "Scripts/Mechanisms/WayPointManager.h"
#include "Scripts/Mechanisms/WayPointsManager.h"
#include "Tests/Scripts/Mechanisms/MechanismsTestSupport.h"

using namespace mechanismstest;

namespace {

// Drives two kinds of point list and the components that move along them, each in a small World
// stepped frame by frame. WayPointManager hands its children out in a cycle or at random and feeds
// FollowWayPointsController, which FollowWayPointsActivator starts and stops; WayPointsManager
// also reports when its loop has closed and feeds FollowWayPoints. A follower test builds the
// points first, sets the follower's fields between BeginConstruction and EndConstruction, then
// steps time and checks its position or its active flag. The points of kThree are distinct, with
// legs of 4, 3 and 5 units, so a position tells which point was reached.
const std::vector<Vec2> kThree = {{0, 0}, {4, 0}, {4, 3}};

}  // namespace

TEST(WayPointManager, WalksItsChildrenCyclicallyAndTheCurrentPointWrapsToo) {
    World w;
    auto* points = Points(w, kThree)->AddComponent<WayPointManager>();
    // Five asks on three points give 0, 1, 2, 0, 1: the walk has wrapped once and point 2 is next.
    const Vec2 expected[] = {kThree[0], kThree[1], kThree[2], kThree[0], kThree[1]};
    for (Vec2 e : expected) EXPECT_EQ(points->GetNextPoint(), e);
    EXPECT_EQ(points->GetPoint(2), kThree[2]);
    // The sixth ask hands out point 2 and leaves the index at 3, one past the last child; the
    // stand-by below steps it back from there to 2.
    points->GetNextPoint();
    ASSERT_TRUE(points->IsLastPoint());
    EXPECT_EQ(points->GetCurrentPoint(), kThree[0]);  // past the last: the first, as the next ask gives

    // Stand-by steps back one, and a restart waits for the stand-by to end.
    points->PutInStandBy();
    EXPECT_EQ(points->currentIndex, 2);
    points->RestartWayPoints();
    EXPECT_EQ(points->currentIndex, 2);
    points->Restore();
    points->RestartWayPoints();
    EXPECT_EQ(points->currentIndex, 0);
}

TEST(WayPointManager, RandomPointsComeFromTheInnerObjectsOrWhatThereIs) {
    World w;
    // The manager, four points: the draw is from points 0..2 (hierarchy objects 1..3).
    auto* four = Points(w, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, "Four")->AddComponent<WayPointManager>();
    // A single draw could land in range by luck, so the bounds are held over fifty.
    for (int i = 0; i < 50; ++i) {
        const std::optional<Vec2> p = four->GetRandomPoint();
        ASSERT_TRUE(p);
        EXPECT_GE(four->currentIndex, 1);
        EXPECT_LE(four->currentIndex, 3);
        // The x values repeat the hierarchy index, which ties the returned point to currentIndex:
        // at index 2 it must be {2, 0}. Index 0 would be the manager itself and index 4 the last
        // point, both outside the bounds above.
        EXPECT_EQ(p->x, static_cast<float>(four->currentIndex));
    }
    auto* one = Points(w, {{7, 1}}, "One")->AddComponent<WayPointManager>();
    // With one point there is no inner range to draw from, so that point comes back; with none the
    // optional is empty.
    EXPECT_EQ(one->GetRandomPoint(), std::optional<Vec2>(Vec2{7, 1}));
    auto* none = Points(w, {}, "None")->AddComponent<WayPointManager>();
    EXPECT_FALSE(none->GetRandomPoint());
}

TEST(WayPointsManager, WrapsOrReturnsAndReportsTheClosedLoop) {
    struct Case {
        bool hasReturn;
        std::vector<int> visits;  // indices handed out until the loop reads closed
    };
    // Both lists read closed after five points. Wrapping goes from 2 to 0 and on to 1; with return
    // the end point 2 is handed out twice at the turn, and the loop closes at 1, before 0 comes
    // again.
    const Case cases[] = {{false, {0, 1, 2, 0, 1}}, {true, {0, 1, 2, 2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hasReturn ? "with return" : "wrapping");
        World w;
        auto* points = Points(w, kThree)->AddComponent<WayPointsManager>();
        points->hasReturn = c.hasReturn;
        std::vector<int> got;
        // The cap of 8 ends the test if the loop never reads closed. Because got is compared
        // whole, closing too early or too late shows as a wrong length.
        for (int i = 0; i < 8 && !points->LoopClosed(); ++i) {
            const Vec2 p = points->GetNextPoint();
            for (int k = 0; k < 3; ++k)
                if (p == kThree[k]) got.push_back(k);
        }
        EXPECT_EQ(got, c.visits);
        EXPECT_TRUE(points->LoopClosed());
        points->Restart();
        EXPECT_TRUE(points->IsFirstPoint());
        EXPECT_FALSE(points->LoopClosed());
    }
}

TEST(WayPointsManager, TransformPointsAndAllPoints) {
    World w;
    Object* set = Points(w, kThree);
    auto* points = set->AddComponent<WayPointsManager>();
    EXPECT_EQ(points->GetAllPoints(), kThree);
    // The fourth ask, i = 3, must come back to child 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(points->GetNextTransformPoint(), set->transform().GetChild(i % 3));
    EXPECT_TRUE(points->waitLoop);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(points->GetRandomTransformPoint()->parent(), &set->transform());
}

TEST(FollowWayPoints, AnExternalRunStopsAtPointZeroAfterZeroOneTwoZero) {
    World w;
    auto* points = Points(w, kThree)->AddComponent<WayPointsManager>();
    w.BeginConstruction();
    Object* mover = Make(w, "Mover", {-2, 0});
    auto* follow = mover->AddComponent<FollowWayPoints>();
    follow->activateExternaly = true;
    follow->speed = 6;
    follow->delayBetwenPoints = 0.2f;
    follow->wayPointsManager = points;
    w.EndConstruction();
    Seconds(w, 1);
    EXPECT_EQ(mover->transform().position().xy(), Vec2(-2, 0));  // waits for Activate

    follow->Activate();
    std::vector<Vec2> stops;
    bool wasActive = true;
    // Ten seconds of frames run on well past the fourth stop, so a follower that did not end its
    // run would add a fifth.
    for (int f = 0; f < 60 * 10; ++f) {
        w.Step();
        // A stop is the frame in which active falls from true to false. It stays false during a
        // pause, so comparing neighbouring frames counts each stop once.
        if (wasActive && !follow->active) stops.push_back(mover->transform().position().xy());
        wasActive = follow->active;
    }
    // An ASSERT, because the loop below indexes four stops; i % 3 maps the last one back to point
    // 0.
    ASSERT_EQ(stops.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_LT(Vec2::Distance(stops[i], kThree[i % 3]), FollowWayPoints::kArrival) << "stop " << i;
    EXPECT_FALSE(follow->active);
    EXPECT_TRUE(points->IsFirstPoint());  // started over for the next run
}

TEST(FollowWayPoints, OnItsOwnItStartsAfterItsDelayAndKeepsGoing) {
    World w;
    auto* points = Points(w, {{0, 0}, {1, 0}})->AddComponent<WayPointsManager>();
    w.BeginConstruction();
    Object* mover = Make(w, "Mover", {0, 0});
    auto* follow = mover->AddComponent<FollowWayPoints>();
    follow->activationDelay = 0.5f;
    follow->speed = 4;
    follow->wayPointsManager = points;
    w.EndConstruction();
    Seconds(w, 0.4f);
    EXPECT_FALSE(follow->active);
    int arrivals = 0;
    // Two points close a loop in three stops, 0, 1, 0, so the six arrivals asked for below need
    // the follower to go on beyond one loop.
    for (int f = 0; f < 60 * 4; ++f) {
        const bool before = follow->active;
        w.Step();
        arrivals += before && !follow->active;
    }
    EXPECT_GE(arrivals, 6);  // it never stops for good without activateExternaly
}

TEST(FollowWayPointsController, VisitsThePointsPausingAtEachAndAFastOneStopsOnTheTarget) {
    World w;
    auto* points = Points(w, kThree)->AddComponent<WayPointManager>();
    w.BeginConstruction();
    Object* platform = Make(w, "Platform", {0, 0});
    auto* follow = platform->AddComponent<FollowWayPointsController>();
    follow->wayPointManager = points;
    follow->speed = 300;  // 5 units a frame: far wider than the arrival window
    follow->delayChangePoint = 0.5f;
    w.EndConstruction();
    // The follower already holds point 0 before StartMove and before any step, so its
    // wayPointManager has to be set before EndConstruction.
    EXPECT_EQ(follow->currentPoint, kThree[0]);
    follow->StartMove();
    w.Step();
    ASSERT_TRUE(follow->reachedTarget);  // already on point 0
    // The 0.5 s pause runs out here and the next frame moves. Point 1 is 4 units away and a step
    // is 5, so without stopping on the target the platform would end at x = 5.
    Seconds(w, 0.5f);
    w.Step();
    EXPECT_EQ(platform->transform().position().xy(), kThree[1]);  // one frame's step, ended on the point
    Seconds(w, 0.3f);
    EXPECT_EQ(platform->transform().position().xy(), kThree[1]);  // pausing
    // 0.6 s in all is past the 0.5 s pause, and one frame covers the 3 units to point 2.
    Seconds(w, 0.3f);
    EXPECT_EQ(platform->transform().position().xy(), kThree[2]);

    follow->StopMove();
    const Vec2 at = platform->transform().position().xy();
    // Two seconds outlast the pause, so a follower still running would have left point 2.
    Seconds(w, 2);
    EXPECT_EQ(platform->transform().position().xy(), at);
}

TEST(FollowWayPoints, AnEmptySetLeavesTheFollowersStillWithOneErrorEach) {
    World w;
    // Listening starts before anything is built, so errors raised during construction count
    // towards the two expected below.
    ErrorLog errors;
    Object* emptyOne = Points(w, {}, "Empty");
    auto* cyclic = emptyOne->AddComponent<WayPointManager>();
    auto* looping = emptyOne->AddComponent<WayPointsManager>();
    w.BeginConstruction();
    Object* platform = Make(w, "Platform", {1, 1});
    auto* controller = platform->AddComponent<FollowWayPointsController>();
    controller->wayPointManager = cyclic;
    Object* mover = Make(w, "Mover", {2, 2});
    auto* follow = mover->AddComponent<FollowWayPoints>();
    follow->wayPointsManager = looping;
    w.EndConstruction();
    controller->StartMove();
    follow->Activate();
    Seconds(w, 2);
    EXPECT_EQ(platform->transform().position().xy(), Vec2(1, 1));
    EXPECT_EQ(mover->transform().position().xy(), Vec2(2, 2));
    EXPECT_EQ(errors.lines.size(), 2u);
    for (const std::string& line : errors.lines) EXPECT_NE(line.find("'Empty' have no points"), std::string::npos);
}

TEST(FollowWayPointsActivator, MovesThePlatformOnlyWhileTheTaggedOneIsInside) {
    World w;
    auto* points = Points(w, {{0, 0}, {10, 0}})->AddComponent<WayPointManager>();
    w.BeginConstruction();
    Object* platform = Make(w, "Platform", {0, 0});
    auto* follow = platform->AddComponent<FollowWayPointsController>();
    follow->wayPointManager = points;
    // The platform starts on point 0; without a pause there, one second is enough to get it past x
    // = 2.
    follow->delayChangePoint = 0;
    auto* activator = Make(w, "Area", {0, 0})->AddComponent<FollowWayPointsActivator>();
    activator->followWayPointsController = follow;
    w.EndConstruction();
    LogLines log;
    Collision2D hero;
    hero.tag = "Player";
    Collision2D enemy;
    enemy.tag = "Enemy";
    // The callbacks are called directly, so no bodies have to overlap; the tag alone tells the two
    // visitors apart, on entering and on leaving.
    activator->OnTriggerEnter2D(enemy);
    EXPECT_FALSE(follow->active);
    activator->OnTriggerEnter2D(hero);
    EXPECT_TRUE(follow->active);
    EXPECT_TRUE(log.Has("ActivateFollow"));
    Seconds(w, 1);
    const float x = platform->transform().position().x;
    EXPECT_GT(x, 2);
    activator->OnTriggerExit2D(enemy);
    EXPECT_TRUE(follow->active);
    activator->OnTriggerExit2D(hero);
    Seconds(w, 1);
    EXPECT_EQ(platform->transform().position().x, x);
}
