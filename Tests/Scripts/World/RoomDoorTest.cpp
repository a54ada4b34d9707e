// Room doors: the sequence and its timing, one sequence per visit, the hero
// walking through or staying behind, and a door barred for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "RoomsTestSupport.h"
#include "Scripts/World/RoomDoor.h"
#include "Scripts/World/RoomDoorPlayerChecker.h"
#include "Scripts/World/RoomPortal.h"

using namespace roomstest;

namespace {

// Plays a room door's sequence with a real hero, camera and colliders, and records the states it
// goes through. The door is a solid box at x = 0 with a trigger sensor on either side; SetUp wires
// the sensors to it, runs one frame and then starts play. Touching the door starts the sequence,
// which brings the camera over, switches the collider off for a while and ends idle again. Tests
// cause the touch by walking the hero with Walk or by passing HeroContact straight to the door's
// handler.
class RoomDoorTest : public RoomsTest {
protected:
    RoomDoor* door = nullptr;
    RoomDoorPlayerChecker* sensorA = nullptr;
    RoomDoorPlayerChecker* sensorB = nullptr;
    std::vector<RoomDoorState> entered;  // each state the door went into, in order

    void SetUp() override {
        RoomsTest::SetUp();
        MakeHero({-2, 0});
        MakeCamera({-3, 0, -10});
        Object* d = world->CreateObject("Door");
        d->AddComponent<BoxCollider2D>()->SetSize({0.5f, 4});
        door = d->AddComponent<RoomDoor>();
        // The sensor is 1 wide, so it covers x from -2 to -1 and the hero at -2 starts at its
        // edge.
        sensorA = Sensor("Sensor A", -1.5f);
        sensorB = Sensor("Sensor B", 1.5f);
        door->roomDoorPlayerA = sensorA;
        door->roomDoorPlayerB = sensorB;
        Step();
        SetInPlay(true);
    }
    RoomDoorPlayerChecker* Sensor(const char* name, float x) {
        Object* o = world->CreateObject(name);
        o->transform().SetPosition({x, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({1, 4});
        box->SetTrigger(true);
        return o->AddComponent<RoomDoorPlayerChecker>();
    }
    // One frame with the hero walking at `speed`, noting the door's state changes.
    void Walk(float speed) {
        // The speed is set anew each frame, because hitting the closed door would otherwise stop
        // the hero for good.
        hero->GetComponent<Rigidbody2D>()->SetVelocity({speed, 0});
        const RoomDoorState before = door->roomDoorState;
        Step();
        // Comparing before and after a frame notes one change at most; two changes within a single
        // frame would leave only the second.
        if (door->roomDoorState != before) entered.push_back(door->roomDoorState);
    }
    int Times(RoomDoorState s) const { return static_cast<int>(std::count(entered.begin(), entered.end(), s)); }
    Collider2D* DoorCollider() const { return door->GetComponent<Collider2D>(); }
    Collision2D HeroContact() const {
        Collision2D c;
        c.gameObject = &hero->gameObject();
        c.tag = "Player";
        return c;
    }
};

}  // namespace

TEST_F(RoomDoorTest, HeroWalkingThroughPassesWhileTheDoorStandsOpen) {
    int framesToIdle = 0;
    bool sensorSawTheHeroLeave = false;
    for (int i = 0; i < 300; ++i) {
        Walk(6);
        // Collected during the run because the door clears the sensors at the end, when the flag
        // can no longer be seen.
        sensorSawTheHeroLeave |= sensorA->wasActivated;
        // The door is idle before the first touch too, so idle means finished only once a change
        // has been noted.
        if (!entered.empty() && door->roomDoorState == RoomDoorState::Idle) break;
        ++framesToIdle;
    }
    const std::vector<RoomDoorState> sequence = {RoomDoorState::PlayerIsAtTheDoor, RoomDoorState::MoveCameraInMiddle,
                                                 RoomDoorState::OpenDoor, RoomDoorState::CloseDoor,
                                                 RoomDoorState::Idle};
    EXPECT_EQ(entered, sequence);
    EXPECT_GT(hero->transform().position().x, 1) << "on the far side";
    EXPECT_TRUE(DoorCollider()->enabled());
    EXPECT_TRUE(sensorSawTheHeroLeave);
    EXPECT_FALSE(sensorA->wasActivated) << "the sensors are reset at the end";
    EXPECT_FALSE(sensorB->wasActivated);
    EXPECT_FALSE(camera->movingCamera) << "the camera is handed back";
    EXPECT_NEAR(CameraAt().x, 0, 0.1) << "it glided to the door";
    // The three stages take at least 0.2 + 0.4 + 0.6 = 1.2 s, or 72 frames; the walk up to the
    // door only adds to that.
    EXPECT_GE(framesToIdle, (0.2 + 0.4 + 0.6) * 60);
}

TEST_F(RoomDoorTest, HeroThatStaysBehindKeepsTheOldRoomAndANewTouchStartsAgain) {
    while (entered.empty()) Walk(6);  // to the door
    for (int i = 0; i < 300 && door->roomDoorState != RoomDoorState::Idle; ++i) {
        // The hero stands still at the door, so it opens and closes without anyone passing.
        Walk(0);
        if (door->roomDoorState == RoomDoorState::OpenDoor) {
            EXPECT_FALSE(DoorCollider()->enabled());
        }
    }
    EXPECT_EQ(door->roomDoorState, RoomDoorState::Idle);
    EXPECT_LT(hero->transform().position().x, -0.5f) << "still in the old room";
    EXPECT_TRUE(DoorCollider()->enabled());
    EXPECT_EQ(Times(RoomDoorState::OpenDoor), 1);

    // A new sequence needs a new contact, so the hero is moved clear of the door before walking in
    // again.
    hero->transform().SetPosition({-3, 0});  // steps back, then walks in again
    Step();
    for (int i = 0; i < 120 && Times(RoomDoorState::PlayerIsAtTheDoor) < 2; ++i) Walk(6);
    EXPECT_EQ(Times(RoomDoorState::PlayerIsAtTheDoor), 2);
}

TEST_F(RoomDoorTest, SecondTouchDuringTheSequenceIsIgnored) {
    hero->transform().SetPosition({-10, 0});  // far from the door: only the hand-made contacts count
    Step();
    door->OnCollisionEnter2D(HeroContact());
    Step(3);
    door->OnCollisionEnter2D(HeroContact());
    // The same contact under another tag must not start or disturb the sequence.
    Collision2D enemy = HeroContact();
    enemy.tag = "Enemy";
    door->OnCollisionEnter2D(enemy);
    int opened = 0;
    RoomDoorState last = door->roomDoorState;
    for (int i = 0; i < 300; ++i) {
        Step();
        // Counts entries into the open state, not the frames spent in it, so one opening gives 1
        // however long it lasts.
        if (door->roomDoorState != last && door->roomDoorState == RoomDoorState::OpenDoor) ++opened;
        // This touch comes about half a second in, while the sequence is still running.
        if (i == 30) door->OnCollisionEnter2D(HeroContact());
        last = door->roomDoorState;
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(door->roomDoorState, RoomDoorState::Idle);
}

TEST_F(RoomDoorTest, SwitchedOffDoorNeverOpens) {
    door->Desactive();
    for (int i = 0; i < 120; ++i) Walk(6);
    EXPECT_TRUE(entered.empty());
    // The collider stays on while the door is switched off, so two seconds of walking leave the
    // hero on the near side.
    EXPECT_LT(hero->transform().position().x, -0.5f);
    door->Activate();
    door->OnCollisionEnter2D(HeroContact());
    // The touch changes the state at once, without a frame in between.
    EXPECT_EQ(door->roomDoorState, RoomDoorState::PlayerIsAtTheDoor);
}

TEST_F(RoomDoorTest, RoomExitNotesTheHeroLeavingIt) {
    Object* o = world->CreateObject("Room Exit");
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({1, 4});
    box->SetTrigger(true);
    o->transform().SetPosition({-2, 0});
    auto* exit = o->AddComponent<RoomPortal>();
    // The box covers x from -2.5 to -1.5 with the hero inside; these frames let the physics
    // register the overlap, without which there would be no leaving to report.
    Step(2);
    EXPECT_FALSE(exit->readyToLoad);
    hero->transform().SetPosition({-10, 0});
    Step(2);
    EXPECT_TRUE(exit->readyToLoad);
}
