// Lava balls and their tank, lightning rows and flames, the book, asteroids, on the world clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Scripts/Mechanisms/Asteroid.h"
#include "Scripts/Mechanisms/BookController.h"
#include "Scripts/Mechanisms/LavaBallController.h"
#include "Scripts/Mechanisms/LavaTankController.h"
#include "Scripts/Mechanisms/LightningController.h"
#include "Scripts/Mechanisms/LightningFireController.h"
#include "Tests/Engine/RenderTestSupport.h"
#include "Tests/Scripts/Combat/CombatTestSupport.h"

using namespace combattest;

// Watches the two balls from outside for 600 frames, or ten seconds, and derives the launch order
// from their heights alone.
TEST(LavaTank, AlternatesItsTwoBallsWithTheDefaultSteps) {
    World w;
    Object* tank = Make(w, "Tank", {0, 0});
    Object* b1 = Make(w, "Ball1", {-1, 0});
    Object* b2 = Make(w, "Ball2", {1, 0});
    auto* ball1 = b1->AddComponent<LavaBallController>();  // 10, 8 and 10: a fall that never lands on 0
    auto* ball2 = b2->AddComponent<LavaBallController>();
    auto* t = tank->AddComponent<LavaTankController>();
    t->lavaBall1 = ball1;
    t->lavaBall2 = ball2;
    std::vector<int> order;  // which ball was up, each time one left the lava
    bool up1 = false, up2 = false;
    for (int frame = 0; frame < 600; ++frame) {
        w.Step();
        // A ball resting at height 0 counts as down, hence the strict comparison.
        const bool now1 = b1->transform().position().y > 0, now2 = b2->transform().position().y > 0;
        EXPECT_FALSE(now1 && now2) << "never both out, frame " << frame;
        EXPECT_GE(b1->transform().position().y, 0) << "a ball never sinks below the lava";
        EXPECT_GE(b2->transform().position().y, 0);
        // Recorded just in the frame where a ball goes from down to up, so a launch lasting many
        // frames is entered once. The flags below must be updated after both checks.
        if (now1 && !up1) order.push_back(1);
        if (now2 && !up2) order.push_back(2);
        up1 = now1;
        up2 = now2;
    }
    ASSERT_GE(order.size(), 4u);
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i % 2 == 0 ? 1 : 2) << i;
    // An exact comparison is right here: the last downward step would overshoot, so the ball has
    // to be put back on its start height and not merely near it.
    EXPECT_EQ(b1->transform().position().y, 0) << "back on its start height";
}

TEST(LavaBall, RisesByWholeStepsTurnsOverAndLandsOnItsStartHeight) {
    World w;
    Object* b = Make(w, "Ball", {0, 2});
    auto* ball = b->AddComponent<LavaBallController>();
    ball->maxDistance = 3;
    ball->upSpeed = 1;
    // From 5 the fall goes 4.3, 3.6, 2.9, 2.2 and would then reach 1.5, below the start height of
    // 2. The uneven step makes sure that the landing is corrected.
    ball->downSpeed = 0.7f;
    // A routine needs a component to run on; this tank serves as that and has no balls of its own
    // set.
    auto* owner = Make(w, "Owner", {0, 0})->AddComponent<LavaTankController>();
    RoutineHandle h = owner->StartRoutine(ball->LaunchBall());
    // Starting the routine runs it up to its first wait, so the ball is already at 3 before any
    // step of the world.
    std::vector<float> heights{b->transform().position().y};  // the first step is taken at once
    // The handle turns false when the launch ends; the limit of 100 keeps a launch that never ends
    // from hanging the test.
    while (h && heights.size() < 100) {
        w.Step();
        heights.push_back(b->transform().position().y);
    }
    ASSERT_FALSE(h) << "the launch ended";
    EXPECT_FLOAT_EQ(heights[0], 3);
    EXPECT_FLOAT_EQ(heights[1], 4);
    EXPECT_FLOAT_EQ(heights[2], 5);
    EXPECT_FLOAT_EQ(b->transform().position().y, 2);
    EXPECT_NEAR(b->transform().eulerAngles().z, 180, 1e-3f) << "upside down on the way down";
}

TEST(Lightning, LightsItsPairsEveryTenthOfASecondAndCopesWithAShortLeftRow) {
    World w;
    Object* row = Make(w, "Row", {0, 0});
    auto* lightning = row->AddComponent<LightningController>();
    std::vector<Object*> right, left;
    for (int i = 0; i < 3; ++i) {
        right.push_back(Make(w, "R" + std::to_string(i), {float(i + 1), 0}));
        right.back()->SetActive(false);
        lightning->rightFires.emplace_back(right.back());
        // The third right flame gets no partner, so the controller must check the length of the
        // left row before using it.
        if (i < 2) {  // one left flame short
            left.push_back(Make(w, "L" + std::to_string(i), {-float(i + 1), 0}));
            left.back()->SetActive(false);
            lightning->leftFires.emplace_back(left.back());
        }
    }
    testsupport::ErrorLog errors;
    w.Step();
    const double start = w.time().time;
    // Called by hand in place of the attack animation's event, which starts the row.
    lightning->OnAnimationAttack();
    // -1 means not lit yet, so the first frame in which a flame is active is kept and later frames
    // leave it alone.
    std::vector<double> litAt(3, -1);
    for (int frame = 0; frame < 30; ++frame) {
        w.Step();
        for (int i = 0; i < 3; ++i)
            if (litAt[i] < 0 && right[i]->activeSelf()) {
                litAt[i] = w.time().time - start;
                if (i < 2) {
                    EXPECT_TRUE(left[i]->activeSelf()) << "pair " << i << " lights together";
                }
            }
    }
    // Pairs are due at 0.1, 0.2 and 0.3 s; the tolerance of 0.02 s is slightly more than one
    // frame.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(litAt[i], 0.1 * (i + 1), 0.02) << "pair " << i;
    EXPECT_TRUE(errors.lines.empty());
}

TEST(LightningFire, GrowsATenthAFrameHoldsThenSinksAndSwitchesOff) {
    World w;
    Object* flame = Make(w, "Flame", {0, 0});
    // Switched off while the component is added, so that its creation and its rise start together
    // at the SetActive below.
    flame->SetActive(false);
    auto* fire = flame->AddComponent<LightningFireController>();
    flame->SetActive(true);  // its scale at creation is 1; full height 2
    EXPECT_FLOAT_EQ(fire->iniScaleY, 1);
    int frames = 0;
    float last = flame->transform().localScale().y;
    while (flame->transform().localScale().y < fire->maxScaleY - 1e-4f && frames < 30) {
        w.Step();
        ++frames;
        const float now = flame->transform().localScale().y;
        // The first frame is left out of the check; from the second on, each step must add a
        // tenth.
        if (frames > 1) {
            EXPECT_NEAR(now - last, 0.1f, 1e-4f) << "frame " << frames;
        }
        last = now;
    }
    EXPECT_NEAR(frames, 11, 1) << "from 1 to 2 in about ten steps";
    Steps(w, 6);
    // The tolerance is a little over one step of 0.1, so the flame may just have begun to sink.
    EXPECT_NEAR(flame->transform().localScale().y, 2, 0.11f) << "holding";
    Steps(w, 60);
    EXPECT_FALSE(flame->activeSelf()) << "sunk and switched off";
    EXPECT_EQ(flame->transform().localScale().y, 0);
    flame->SetActive(true);  // and rises again, from its height at creation, when switched on
    // It restarts from the stored creation height of 1; starting from its present scale would mean
    // 0.
    EXPECT_FLOAT_EQ(flame->transform().localScale().y, 1);
}

TEST(Book, FliesToItsRadiusBlinksFourSecondsAndGoesWithItsParent) {
    World w;
    Object* holder = Make(w, "Holder", {0, 0});
    // A quarter turn makes the holder's outward direction point up, so the flight shows in y and
    // would show in x if the angle were ignored.
    holder->transform().SetEulerAngles({0, 0, 90});
    Object* b = Make(w, "Book", {0, 0});
    b->SetParent(holder);
    auto* book = b->AddComponent<BookController>();
    book->ResetBook();
    EXPECT_FALSE(book->GetFinishTask());
    // At one unit a second, 119 frames give 119 / 60, about 1.98, just short of the radius.
    Steps(w, 119);
    EXPECT_FALSE(book->reachedMaxRadius);
    EXPECT_NEAR(b->transform().position().y, 1.98f, 0.02f) << "outward along the holder's angle";
    Steps(w, 3);
    EXPECT_TRUE(book->reachedMaxRadius);
    // The book arrives around frame 120 and blinks for 240 more, until about frame 360. This
    // brings the count to 357, still blinking; the ten steps after it reach 367, when the holder
    // itself must be off.
    Steps(w, 235);
    EXPECT_TRUE(holder->activeSelf()) << "still blinking";
    Steps(w, 10);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_TRUE(book->GetFinishTask());
}

TEST(Asteroid, AReAimThatComesOutZeroDriftsRightAtOneUnitASecond) {
    rendertest::Scene scene;
    // At the camera, with no speed to draw: every way of re-aiming gives the zero vector.
    Object* rock = Make(scene.world, "Rock", {0, 0});
    rock->transform().SetPosition({0, 0, 0});
    scene.camera->transform().SetPosition({0, 0, -10});
    auto* asteroid = rock->AddComponent<Asteroid>();
    asteroid->minSpeed = asteroid->maxSpeed = 0;
    // Creation has already drawn a direction from the default speeds, so it is cleared after the
    // speeds are set to zero.
    asteroid->direction = {};
    asteroid->OnInvisible();
    EXPECT_EQ(asteroid->direction, (Vec2{1, 0}));
    EXPECT_FALSE(asteroid->changeDirection) << "locked against another re-aim for a while";
    const float x0 = rock->transform().position().x;
    Steps(scene.world, 60);
    EXPECT_NEAR(rock->transform().position().x - x0, 1, 1e-3f);
    EXPECT_NEAR(rock->transform().position().y, 0, 1e-5f);
    // With the 60 steps above this makes four seconds, longer than the longest lock of three.
    Steps(scene.world, 3 * 60);
    EXPECT_TRUE(asteroid->changeDirection) << "the lock lifts after two or three seconds";
}

TEST(Asteroid, DriftsAndSpinsAtItsRates) {
    World w;
    // Seeded before the asteroid is added, because it draws its direction at creation; the test
    // then sees the same draw on each run.
    w.random().Seed(7);
    Object* rock = Make(w, "Rock", {0, 0});
    auto* asteroid = rock->AddComponent<Asteroid>();
    const Vec2 d = asteroid->direction;
    // The larger of the two parts gives the drawn speed, as one axis may be zero. Both can be
    // zero, which the check below allows.
    const float speed = std::max(std::fabs(d.x), std::fabs(d.y));
    EXPECT_TRUE(speed == 0 || (speed >= 2 && speed <= 12)) << speed;
    EXPECT_LE(d.x, 0);
    EXPECT_LE(d.y, 0);
    Steps(w, 60);
    // The direction already contains the speed in units a second, so after 60 frames the distance
    // covered equals it.
    EXPECT_NEAR(rock->transform().position().x, d.x, 1e-3f);
    EXPECT_NEAR(asteroid->angle, 12, 1e-3f) << "12 degrees a second";
}
