// The room-bounded following: clamping to the room, narrow rooms, the last
// standing height, the freeze and its unfreeze, and the scripted glides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "RoomsTestSupport.h"

using namespace roomstest;

namespace {

// Drives the camera with a hero placed by hand and checks where it settles, frame by frame where
// the path matters. SetUp makes the hero stand at the origin; each following test then makes its
// own camera and calls Play, and usually hands over a room with SetBoundaries. From there the
// camera's state decides who moves it: the following, a shake on top of it, or a glide that keeps
// hold until StopMoveCamera. Positions are compared after a few seconds because the following is
// smoothed and only approaches its target.
class CameraFollowTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        MakeHero({0, 0});
        Standing({0, 0});
    }
    void Play() {
        // The components get their first ticks before play begins, so the following starts from
        // initialised objects.
        Step();  // first ticks
        SetInPlay(true);
    }
    // Waits for the glide to end, at most `seconds`.
    bool Glide(engine::Routine glide, float seconds) {
        // The routine runs on the camera and advances only with the frames StepUntil makes. A
        // false result means that the glide was still running when the time was up.
        RoutineHandle h = camera->StartRoutine(std::move(glide));
        return StepUntil([&] { return h.ended(); }, seconds);
    }
};

}  // namespace

TEST_F(CameraFollowTest, ViewStaysInsideTheRoomAndANarrowRoomHoldsItsLeftEdge) {
    MakeCamera({0, 0, -10});
    Play();
    camera->GetCameraSize();
    // Expected positions are written in view widths, so the cases do not depend on the window's
    // proportions.
    const float w = ViewWidth();
    ASSERT_GT(w, 1);
    struct Case {
        const char* name;
        float roomMin, roomWidth, heroX, expectedX;
    };
    // The view's centre may range from roomMin + w / 2 to roomMax - w / 2. For the room from 0 to
    // 100 that is w / 2 to 100 - w / 2, which holds the hero at 1 and at 99 off centre. In the
    // room of width w / 2 starting at 10 the right limit would be 10, below the left limit of 10 +
    // w / 2, and the left one wins.
    const Case cases[] = {
        {"as wide as the view, hero left of it", 10, w, 0, 10 + w / 2},
        {"as wide as the view, hero inside", 10, w, 12, 10 + w / 2},
        {"as wide as the view, hero right of it", 10, w, 60, 10 + w / 2},
        {"narrower, hero left of it", 10, w / 2, 0, 10 + w / 2},
        {"narrower, hero right of it", 10, w / 2, 60, 10 + w / 2},
        {"wide, hero in the middle", 0, 100, 50, 50},
        {"wide, hero by the left wall", 0, 100, 1, w / 2},
        {"wide, hero by the right wall", 0, 100, 99, 100 - w / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->SetBoundaries(Rect(c.roomMin, c.roomMin + c.roomWidth, -50, 50));
        Standing({c.heroX, 0});
        // Each case starts from where the previous one left the camera, so the smoothing needs
        // time to cover the distance.
        StepSeconds(3);
        EXPECT_NEAR(CameraAt().x, c.expectedX, 0.01);
        EXPECT_NEAR(CameraAt().y, 0, 0.01);
        EXPECT_FLOAT_EQ(CameraAt().z, -10);
        EXPECT_LE(camera->minLimitClampX, camera->maxLimitClampX + ViewWidth()) << "never an inverted range";
        const Bounds2D view = Camera::main(*world)->viewBounds();
        if (c.roomWidth < w) {
            EXPECT_NEAR(view.min.x, c.roomMin, 0.01) << "the view's left edge on the room's";
        } else {
            EXPECT_GE(view.min.x, c.roomMin - 0.01);
            EXPECT_LE(view.max.x, c.roomMin + c.roomWidth + 0.01);
        }
    }
}

TEST_F(CameraFollowTest, JumpKeepsTheTakeOffHeightAndLandingHigherRaisesTheCameraSmoothly) {
    MakeCamera({5, 0, -10});
    Play();
    camera->SetBoundaries(Rect(-100, 100, -100, 100));
    Standing({5, 0});
    StepSeconds(2);
    ASSERT_NEAR(CameraAt().y, 0, 0.01);

    hero->playerIsOnGround = false;  // up and down again, then onto a higher ledge
    for (int i = 1; i <= 40; ++i) {
        // The arc peaks near 8 halfway (6 + 0.1 * 20) and ends at 4 on frame 40, exactly the
        // height of the ledge the hero then stands on.
        hero->transform().SetPosition({5, 6 * std::sin(i / 40.0f * kPi) + 0.1f * i});
        Step();
        // The target is checked rather than the camera's position, since smoothing could hide a
        // target that moved for a few frames.
        EXPECT_FLOAT_EQ(camera->targetPosition.y, 0) << "frame " << i;
    }
    Standing({5, 4});
    float previous = CameraAt().y;
    Step();
    EXPECT_LT(CameraAt().y, 1) << "no jump to the new height";
    for (int i = 0; i < 120; ++i) {
        // The small allowance is for float rounding; beyond it the camera may not sink on its way
        // up.
        EXPECT_GE(CameraAt().y, previous - 1e-5f);
        previous = CameraAt().y;
        Step();
    }
    EXPECT_NEAR(CameraAt().y, 4, 0.01);
    // Holding on counts as standing.
    for (bool PlayerController::*flag : {&PlayerController::playerIsClimbing, &PlayerController::playerIsOnWall,
                                         &PlayerController::playerIsOnRope}) {
        // With the ground flag off, the one flag under test is the only thing that can make height
        // 7 count as standing.
        hero->playerIsOnGround = false;
        hero->*flag = true;
        hero->transform().SetPosition({5, 7});
        Step();
        EXPECT_FLOAT_EQ(camera->lastPositionGroundY, 7);
        // Clearing the flag and standing at 4 again makes the next flag earn the 7 anew instead of
        // finding it left over.
        hero->*flag = false;
        Standing({5, 4});
        Step();
    }
}

TEST_F(CameraFollowTest, FrozenCameraFollowsOnlyDuringTheTwoSecondsAfterEachHandOver) {
    MakeCamera({0, 0, -10}, [](CameraController& c) { c.freezeCameraX = true; });
    Play();
    Standing({30, 0});
    StepSeconds(1);
    EXPECT_FLOAT_EQ(CameraAt().x, 0) << "no room yet";
    // The second round shows that the window opens on every hand-over, not just the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        camera->SetBoundaries(Rect(-100, 100, -50, 50));
        EXPECT_FALSE(camera->freezeCameraX);
        StepSeconds(1.9f);
        EXPECT_FALSE(camera->freezeCameraX);
        EXPECT_GT(CameraAt().x, 25) << "follows while unfrozen";
        // 1.9 s + 0.2 s = 2.1 s, just past the end of the window.
        StepSeconds(0.2f);
        EXPECT_TRUE(camera->freezeCameraX);
        StepSeconds(3);
        EXPECT_NEAR(CameraAt().x, 0, 0.01) << "back at its starting x";
    }
    // A hand-over inside the window starts the 2 s again.
    camera->SetBoundaries(Rect(-100, 100, -50, 50));
    StepSeconds(1.5f);
    camera->SetBoundaries(Rect(-100, 100, -50, 50));
    // By now 3 s have passed since the first hand-over but only 1.5 s since the second. A first
    // countdown left running would have frozen the camera half a second into this wait.
    StepSeconds(1.5f);
    EXPECT_FALSE(camera->freezeCameraX);
}

TEST_F(CameraFollowTest, FinishedDoorGlideLeavesTheCameraStillUntilReleased) {
    MakeCamera({0, 0, -10});
    Play();
    camera->GetCameraSize();
    const float h = ViewHeight();
    camera->SetBoundaries(Rect(-100, 100, -h / 2, h / 2));  // exactly one view high: y stays 0
    StepSeconds(0.5f);
    // The target height of 30 lies outside the room, so the glide has to end on its horizontal
    // distance with y held at 0.
    ASSERT_TRUE(Glide(camera->StartMoveCameraToTarget(8, 30), 5));
    EXPECT_NEAR(CameraAt().x, 8, 0.1);
    EXPECT_NEAR(CameraAt().y, 0, 0.01) << "the door's height is kept within the room";
    // The flag outlives the routine: the camera stays claimed until StopMoveCamera, which lets a
    // door keep it in place after the glide.
    EXPECT_TRUE(camera->movingCamera);

    const Vec3 still = CameraAt();
    Standing({-20, 0});
    camera->ShakeVerticalCameraMedium();
    StepSeconds(1);
    EXPECT_EQ(CameraAt(), still) << "neither follows nor shakes";

    camera->StopMoveCamera();
    StepSeconds(3);
    EXPECT_NEAR(CameraAt().x, -20, 0.01);
}

TEST_F(CameraFollowTest, ShakePresetsShakeTheFollowingCameraVerticallyForTheirDuration) {
    MakeCamera({0, 0, -10});
    Play();
    camera->GetCameraSize();
    camera->SetBoundaries(Rect(-100, 100, -50, 50));
    StepSeconds(3);
    const Vec3 settled = CameraAt();
    // A preset can be started by its method or by raising its flag, and both ways must give the
    // same shake.
    struct Preset {
        std::function<void(CameraController&)> start;
        std::function<bool&(CameraController&)> flag;
        float duration, speed, amplitude;
    };
    const Preset presets[] = {
        {[](CameraController& c) { c.ShakeVerticalCameraSmooth(); },
         [](CameraController& c) -> bool& { return c.smallShake; }, 0.2f, 64, 0.7f},
        {[](CameraController& c) { c.ShakeVerticalCameraMedium(); },
         [](CameraController& c) -> bool& { return c.mediumShake; }, 0.4f, 210, 4},
        {[](CameraController& c) { c.ShakeVerticalCameraHeavy(); },
         [](CameraController& c) -> bool& { return c.heavyShake; }, 0.4f, 220, 7}};
    CameraController& cam = *camera;
    for (const Preset& p : presets) {
        for (bool byFlag : {false, true}) {
            SCOPED_TRACE(std::to_string(p.amplitude) + (byFlag ? " by flag" : " by call"));
            if (byFlag)
                p.flag(cam) = true;
            else
                p.start(cam);
            float furthest = 0;
            int frames = 0;
            // The body runs at least once because a raised flag takes effect only in a tick. The
            // cap of 100 frames ends the loop if the shake does not.
            do {
                Step();
                ++frames;
                EXPECT_NEAR(CameraAt().x, settled.x, 1e-4);
                furthest = std::max(furthest, std::fabs(CameraAt().y - settled.y));
            } while (camera->cameraIsShaking && frames < 100);
            EXPECT_FALSE(p.flag(cam));
            EXPECT_EQ(camera->shakeSpeed, p.speed);
            // A 0.4 s shake takes 24 frames when started by call and one more when started by
            // flag, since that first tick only picks the flag up.
            EXPECT_NEAR(frames, p.duration * 60 + (byFlag ? 1 : 0), 1.5);
            EXPECT_GT(furthest, 1e-3f);  // the following smooths the fast shakes down a lot
            EXPECT_LE(furthest, p.amplitude + 1e-4f);
            StepSeconds(2);
            EXPECT_NEAR(Vec3::Distance(CameraAt(), settled), 0, 0.01);
        }
    }
}

TEST_F(CameraFollowTest, AKillingHitLeavesTheCameraWhereItIsUnderTheGameOver) {
    MakeCamera({0, 0, -10});
    Play();
    camera->GetCameraSize();
    camera->SetBoundaries(Rect(-100, 100, -50, 50));
    StepSeconds(3);
    hero->health = 1;
    hero->TakeDamage(1);  // the medium shake starts, then the death ends the following
    ASSERT_TRUE(hero->playerIsDead);
    ASSERT_TRUE(GameManager::instance()->InGameOverState());
    const Vec3 still = CameraAt();
    // 40 frames outlast the medium shake's 24, so a shake that survived the death would show.
    for (int i = 0; i < 40; ++i) {
        Step();
        EXPECT_EQ(CameraAt(), still) << "frame " << i;
    }
}

TEST_F(CameraFollowTest, FreeGlideEndsAtTheRoomsEdgeOrWithoutARoomAtItsTarget) {
    MakeCamera({0, 0, -10});
    Play();
    camera->GetCameraSize();
    const float h = ViewHeight();
    camera->SetBoundaries(Rect(-100, 100, -h / 2, h / 2 + 4));  // the camera's centre may go up to y = 4
    // The height of 40 cannot be reached, so the end must be judged against the clamped point (3,
    // 4); waiting for the raw target would run into the time limit.
    ASSERT_TRUE(Glide(camera->StartMoveCameraToTargetFree(3, 40), 10)) << "a target above the room still ends";
    EXPECT_NEAR(CameraAt().x, 3, 0.1);
    EXPECT_NEAR(CameraAt().y, 4, 0.1);
    camera->StopMoveCamera();

    // A menu scene: no room, no clamp.
    camera->boundaryData = nullptr;
    ASSERT_TRUE(Glide(camera->StartMoveCameraToTargetFree(-6, 40), 15));
    EXPECT_NEAR(Vec2::Distance(CameraAt().xy(), {-6, 40}), 0, 0.1);
    ASSERT_TRUE(Glide(camera->StartMoveCameraToTarget(2, -3), 15));
    EXPECT_NEAR(CameraAt().x, 2, 0.1);
}

TEST_F(CameraFollowTest, SmoothingStepNeverPassesItsTarget) {
    struct Case {
        float from, to, velocity;
    };
    // The cases go up, down, start on the target, and start with a velocity of 50 towards a target
    // one unit away. That speed covers about 0.83 in one frame, so an unchecked second step would
    // overshoot.
    for (const Case& c : {Case{0, 10, 0}, Case{10, 0, 0}, Case{0, 1, 50}, Case{0, -1, -50}, Case{3, 3, 0}}) {
        float p = c.from, v = c.velocity;
        for (int i = 0; i < 600; ++i) {
            const float before = p;
            // The velocity is carried from frame to frame, so each call continues the motion of
            // the one before.
            p = CameraController::SmoothStep(p, c.to, v, 0.3f, Time::kFrameStep);
            EXPECT_LE(std::fabs(p - c.to), std::fabs(before - c.to) + 1e-5f) << c.from << "->" << c.to << " " << i;
            EXPECT_TRUE(c.to >= c.from ? p <= c.to : p >= c.to);
        }
        EXPECT_NEAR(p, c.to, 1e-4);
    }
}
