// Room areas handing their rectangle to the camera, frozen rooms and the boss room.
#include <gtest/gtest.h>

#include "Engine/Physics/BoxCollider2D.h"
#include "RoomsTestSupport.h"
#include "Scripts/Game/LevelManager.h"
#include "Scripts/World/AreaManager.h"
#include "Scripts/World/BossAreaManager.h"
#include "Scripts/World/RoomDoor.h"

using namespace roomstest;

namespace {

class AreasTest : public RoomsTest {
protected:
    // The hero starts at (100, 100), outside every room the tests make, so no area is touched
    // before a test moves him. Play is switched on last, because a hand-over counts only while in
    // play.
    void SetUp() override {
        RoomsTest::SetUp();
        MakeHero({100, 100});
        MakeCamera({0, 0, -10});
        Step();
        SetInPlay(true);
    }
    // The rectangle is given relative to the area's position. The fields are filled in after the
    // component is added but before the next step, so the first update already sees them.
    AreaManager* Area(const char* name, Vec2 at, BoundaryData room, bool frozen = false) {
        Object* o = world->CreateObject(name);
        o->transform().SetPosition(at);
        auto* area = o->AddComponent<AreaManager>();
        area->boundaryData = room;
        area->targetMask.value = kHeroMask;
        area->freezeCamera = frozen;
        return area;
    }
    // Placing the hero is not enough by itself; the step lets the areas notice him and hand over
    // their rectangle.
    void HeroAt(Vec2 at) {
        Standing(at);
        Step();
    }
    // Compares the record itself and not its numbers, so two rooms with equal rectangles are still
    // told apart. The null check keeps an area that never handed over from matching a camera that
    // has no bounds.
    bool CameraHolds(const AreaManager* area) const {
        return area->boundariesInCamera && camera->boundaryData == area->boundariesInCamera;
    }
};

}  // namespace

TEST_F(AreasTest, OverlappingAreasTakeTheCameraBackEachTickAndTheLastUpdatedWins) {
    AreaManager* a = Area("Room A", {0, 0}, RelativeRect(-10, 10, -5, 5));
    AreaManager* b = Area("Room B", {5, 0}, RelativeRect(-10, 10, -5, 5));
    HeroAt({2, 0});
    ASSERT_TRUE(a->isTouching && b->isTouching);
    // B stands at x = 5, so its -10 to 10 becomes -5 to 15 in the world.
    EXPECT_FLOAT_EQ(camera->boundaryData->boundaryX.min, -5) << "B's rectangle, in world units";
    EXPECT_FLOAT_EQ(camera->boundaryData->boundaryX.max, 15);
    for (int i = 0; i < 5; ++i) {
        // Holding the old record keeps its memory in use, so a new one cannot land at the same
        // address and look unchanged.
        std::shared_ptr<BoundaryData> aBefore = a->boundariesInCamera;
        Step();
        EXPECT_TRUE(CameraHolds(b)) << "frame " << i;
        EXPECT_NE(a->boundariesInCamera, aBefore) << "A took it back in between";
    }
}

TEST_F(AreasTest, LeavingAndComingBackHandsTheRoomOverAgain) {
    AreaManager* a = Area("Room A", {0, 0}, RelativeRect(-10, 10, -5, 5));
    AreaManager* b = Area("Room B", {30, 0}, RelativeRect(-10, 10, -5, 5));
    HeroAt({0, 0});
    EXPECT_TRUE(CameraHolds(a));
    EXPECT_TRUE(a->boundariesUpdated);
    EXPECT_EQ(camera->targetTransform.get(), &hero->gameObject());

    // Room A covers x from -10 to 10 and room B from 20 to 40, so 30 is inside B only and 60
    // further down is in neither.
    HeroAt({30, 0});
    EXPECT_TRUE(CameraHolds(b));
    EXPECT_FALSE(a->boundariesUpdated);
    EXPECT_FALSE(a->isTouching);

    HeroAt({60, 0});  // between rooms: the camera keeps the last one
    EXPECT_TRUE(CameraHolds(b));
    EXPECT_FALSE(b->boundariesUpdated);

    std::shared_ptr<BoundaryData> first = a->boundariesInCamera;
    HeroAt({-3, 1});
    EXPECT_TRUE(CameraHolds(a));
    EXPECT_NE(a->boundariesInCamera, first) << "a new hand-over, not the old record";
    StepSeconds(3);
    // The camera's centre stays half a view away from the room's left edge. With a view 16 wide
    // the limit would be -10 + 8 = -2, so it would stop there and not follow the hero to -3.
    EXPECT_NEAR(CameraAt().x, std::max(-3.0f, -10 + ViewWidth() / 2), 0.01) << "follows inside room A";
}

TEST_F(AreasTest, HandOverOutsidePlayIsIgnoredAndRepeatedUntilItTakes) {
    AreaManager* a = Area("Room A", {0, 0}, RelativeRect(-10, 10, -5, 5));
    SetInPlay(false);
    HeroAt({0, 0});
    Step(3);
    // The area already marks its hand-over as done although the camera took nothing, so this flag
    // alone does not tell who holds the camera.
    EXPECT_TRUE(a->boundariesUpdated);
    EXPECT_EQ(camera->boundaryData, nullptr);
    const Vec3 still = CameraAt();
    EXPECT_EQ(CameraAt(), still);
    SetInPlay(true);
    // The hero has not moved, so it is the area's own repeated try that succeeds once play is on.
    Step();
    EXPECT_TRUE(CameraHolds(a));
}

TEST_F(AreasTest, FrozenRoomHoldsTheCameraOnTheArea) {
    AreaManager* frozen = Area("Still Room", {40, 2}, RelativeRect(-20, 20, -10, 10), true);
    HeroAt({45, 0});
    // The target is the area itself and not the hero, which is what keeps the camera from
    // following him sideways.
    EXPECT_EQ(camera->targetTransform.get(), &frozen->gameObject());
    std::shared_ptr<BoundaryData> before = frozen->boundariesInCamera;
    Step();
    EXPECT_NE(frozen->boundariesInCamera, before) << "a frozen room hands over on every tick";
    // The room was given 40 units of width, but freezing replaces that with the view's width plus
    // a small margin, so the camera has almost no room to move.
    EXPECT_NEAR(frozen->boundaryData.boundaryX.max - frozen->boundaryData.boundaryX.min, ViewWidth() + 0.48f, 1e-3);
    HeroAt({50, 0});
    StepSeconds(3);
    EXPECT_NEAR(CameraAt().x, 40, 0.01);
    // The height still follows where the hero stands, so it rests on the margin nearest to it.
    EXPECT_NEAR(CameraAt().y, 2 - AreaManager::kFrozenMargin, 0.01);
}

TEST_F(AreasTest, BossRoomBarsItsDoorOrSaysThereIsNoneThenGivesTheBattleBounds) {
    world->CreateObject("Level")->AddComponent<LevelManager>();
    for (bool withDoor : {false, true}) {
        SCOPED_TRACE(withDoor ? "with a door" : "without a door");
        // The first pass leaves the hero at 210, inside where the next room will stand, so he is
        // moved out before it is made.
        HeroAt({300, 0});
        Object* o = world->CreateObject("Boss Room");
        o->transform().SetPosition({200, 0});
        auto* boss = o->AddComponent<BossAreaManager>();
        // Around x = 200 this makes the room 180 to 220 and the battle part 205 to 215. The hero
        // can therefore be in the room at 185 without starting the battle.
        boss->boundaryData = RelativeRect(-20, 20, -5, 5);
        boss->boundaryBossData = RelativeRect(5, 15, -5, 5);
        boss->targetMask.value = kHeroMask;
        RoomDoor* door = nullptr;
        if (withDoor) {
            door = world->CreateObject("Door")->AddComponent<RoomDoor>();
            boss->roomDoor = door;
        }
        // Opened before the hero walks in, since the message about the missing door comes on
        // entering.
        LogLines log;
        HeroAt({185, 0});
        EXPECT_EQ(log.Count("there is not door"), withDoor ? 0 : 1);
        if (door) {
            EXPECT_FALSE(door->active);
        }
        ASSERT_TRUE(camera->boundaryData);
        EXPECT_EQ(camera->boundaryData, boss->boundariesInCamera);
        EXPECT_FLOAT_EQ(camera->boundaryData->boundaryX.min, 180);
        EXPECT_FALSE(boss->inBossBattle);

        HeroAt({210, 0});
        EXPECT_TRUE(boss->inBossBattle);
        EXPECT_FLOAT_EQ(camera->boundaryData->boundaryX.min, 205) << "the battle rectangle";
        EXPECT_FLOAT_EQ(camera->boundaryData->boundaryX.max, 215);
        // The hero is still inside the larger room as well, so these steps check that its
        // rectangle does not take the camera back.
        Step(5);
        EXPECT_FLOAT_EQ(camera->boundaryData->boundaryX.min, 205) << "the battle bounds stay";
        EXPECT_EQ(log.Count("there is not door"), withDoor ? 0 : 1) << "once per stay";
        // Removed at once, so the second pass does not run with two boss rooms on the same spot.
        world->DestroyNow(o);
    }
}
