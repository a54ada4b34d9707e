// The floors as shipped: each loads through the loader cleanly and plays, has
// one way in and (where a next floor exists) one way out, its rooms are wired
// to the camera, and the camera keeps to the room the hero stands in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/TileMap.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/World/AreaManager.h"
#include "Scripts/World/Background.h"
#include "Scripts/World/BossAreaManager.h"
#include "Scripts/World/CameraController.h"
#include "Scripts/World/ParallaxController.h"
#include "Scripts/World/RoomDoor.h"
#include "Scripts/World/ScenePortal.h"
#include "Scripts/World/TextureOffset.h"
#include "Tests/BundledFloors.h"
#include "Tests/Engine/LogCapture.h"
#include "Tests/Scripts/Game/GameFlowTestSupport.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Every bundled floor, in chain order.
const std::vector<SceneId> kFloors = [] {
    std::vector<SceneId> floors;
    // A floor's number is also the value of its SceneId; Name and the exit checks convert back and
    // forth on that basis.
    for (int n : BundledFloorNumbers()) floors.push_back(static_cast<SceneId>(n));
    return floors;
}();

// Loads the shipped floors one after another through the game's own loader and measures the
// objects that result. A test loops over kFloors in a single world, so whatever persists from one
// floor is still there on the next, and error lines are checked along the way. The hero is moved
// by hand or left at the entry, and the checks read the rooms, doors, portals and camera
// afterwards.
class FloorsContent : public flowtest::ContentTest {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp returns only from that function; the wrapper stops
        // this one as well.
        ASSERT_NO_FATAL_FAILURE(ContentTest::SetUp());
        LinkBundledFloors();
    }
    static std::string Name(SceneId id) { return "Floor" + std::to_string(static_cast<int>(id)); }
};

}  // namespace

TEST_F(FloorsContent, TheFloorsAreNumberedFromOneWithoutAGap) {
    // With an empty list the loops in these tests would run no checks and pass.
    ASSERT_FALSE(kFloors.empty());
    for (std::size_t i = 0; i < kFloors.size(); ++i)
        EXPECT_EQ(static_cast<int>(kFloors[i]), static_cast<int>(i) + 1) << "the exit-portal chain breaks there";
}

TEST_F(FloorsContent, EachFloorLoadsPlaysAndHasOneWayInAndOneWayOnWhereANextFloorExists) {
    for (SceneId floor : kFloors) {
        SCOPED_TRACE(Name(floor));
        ASSERT_TRUE(Load(floor)) << Errors();
        EXPECT_EQ(world->activeSceneName(), Name(floor));
        // The loader needs some frames to place the hero and begin play, and the hero needs some
        // to reach the ground.
        StepSeconds(2);
        ASSERT_NE(GameManager::instance(), nullptr);
        EXPECT_EQ(GameManager::instance()->gameState, GameState::InGame);
        EXPECT_TRUE(errors.lines.empty()) << Errors();

        std::vector<ScenePortal*> entries, exits;
        // A portal with a spawn position is a way in; one without it is a way out.
        for (ScenePortal* p : world->FindAll<ScenePortal>()) (p->HasSpawnPosition() ? entries : exits).push_back(p);
        ASSERT_EQ(entries.size(), 1u);
        PlayerController* hero = PlayerController::instance();
        ASSERT_NE(hero, nullptr);
        const Vec2 spawn = entries[0]->GetSpawnPosition();
        // Only x is compared, since the hero may drop from the spawn point to the ground.
        EXPECT_NEAR(hero->transform().position().x, spawn.x, 0.3f) << "the loader put the hero at the entry";
        EXPECT_TRUE(hero->playerIsOnGround);
        {
            // Every floor has its exit; the last one's ends the chain, leading to a floor not built yet.
            ASSERT_EQ(exits.size(), 1u);
            // The exit of Floor2 must name Floor3, and so on. For the last floor the name is one
            // past the list, and the check below requires that no such scene file exists.
            const std::string target = Name(exits[0]->sceneId);
            EXPECT_EQ(exits[0]->sceneId, static_cast<SceneId>(static_cast<int>(floor) + 1));
            EXPECT_EQ(fs::exists(flowtest::RealAssets() / "Scenes" / (target + ".json")), floor != kFloors.back())
                << target;
            ASSERT_TRUE(exits[0]->floorText);
            EXPECT_EQ(exits[0]->floorText->text(),
                      floor == kFloors.back() ? "-" : "Floor " + std::to_string(static_cast<int>(floor) + 1));
        }
        if (floor == kFloors.back()) {
            // The end of the chain stays shut: the hero does not go in, and play goes on.
            Collision2D touch;
            // The handler is called with a contact made by hand, so the hero need not walk through
            // the floor to the exit.
            touch.tag = "Player";
            exits[0]->OnTriggerEnter2D(touch);
            // Four seconds give a wrongly started transition time to show itself.
            StepSeconds(4);
            EXPECT_FALSE(exits[0]->openDoor);
            EXPECT_EQ(GameManager::instance()->gameState, GameState::InGame);
            EXPECT_EQ(world->activeSceneName(), Name(floor));
            EXPECT_TRUE(errors.lines.empty()) << Errors();
        }

        // Rooms with doors wired to both their sensors, and the scenery behind the play.
        // A boss's hall is a room too.
        const std::size_t rooms = world->FindAll<AreaManager>().size() + world->FindAll<BossAreaManager>().size();
        EXPECT_GE(rooms, 2u);
        const std::vector<RoomDoor*> doors = world->FindAll<RoomDoor>();
        // Rooms stand in a row joined by doors, so three rooms need two doors.
        EXPECT_EQ(doors.size() + 1, rooms) << "a door between each two rooms";
        const std::uint32_t groundMask = 1u << PhysicsSettings::project().NameToLayer("Ground");
        for (RoomDoor* d : doors) {
            EXPECT_TRUE(d->roomDoorPlayerA && d->roomDoorPlayerB);
            EXPECT_TRUE(d->animator);
            // The ground runs on under the door: no slot on either side of it for the eye or the feet.
            const Vec3 at = d->transform().position();
            // Three rays cover a strip 0.8 wide around the door's centre, each looking for ground
            // within 2 units below.
            for (float dx : {-0.4f, 0.0f, 0.4f})
                EXPECT_TRUE(Physics2D::Raycast(*world, {at.x + dx, at.y}, {0, -1}, 2.0f, groundMask))
                    << d->gameObject().name() << " at x offset " << dx;
        }
        // The floors are loaded in succession, so a background that failed to remove its later
        // copies would pile up here.
        EXPECT_EQ(world->FindAll<Background>().size(), 1u) << "one background across floors";
        EXPECT_EQ(world->FindAll<ParallaxController>().size(), 2u);
        EXPECT_GE(world->FindAll<TextureOffset>().size(), 1u);
        ASSERT_NE(CameraController::instace(), nullptr);
    }
}

TEST_F(FloorsContent, WhatTheCameraShowsPastASmallRoomsEdgeIsDrawn) {
    // A room narrower (or lower) than the view holds the view at its left (bottom) edge: the
    // strip of view past its right (top) edge must land on the next room or on drawn tiles,
    // never on the empty space beyond the floor.
    for (SceneId floor : kFloors) {
        SCOPED_TRACE(Name(floor));
        ASSERT_TRUE(Load(floor)) << Errors();
        CameraController* camera = world->FindFirst<CameraController>();
        ASSERT_TRUE(camera && camera->cameraSize);
        const float viewW = camera->cameraSize->GetSIzeX(), viewH = camera->cameraSize->GetSIzeY();
        ASSERT_GT(viewW, 1);
        const std::vector<TileMap*> maps = world->FindAll<TileMap>();
        const std::vector<AreaManager*> rooms = world->FindAll<AreaManager>();
        // Boundaries are relative to the room's position, so that position is added before
        // comparing. Points on the edge count as inside.
        auto inRoom = [](const AreaManager& r, Vec2 p) {
            const Vec3 at = r.transform().position();
            return p.x >= at.x + r.boundaryData.boundaryX.min && p.x <= at.x + r.boundaryData.boundaryX.max &&
                   p.y >= at.y + r.boundaryData.boundaryY.min && p.y <= at.y + r.boundaryData.boundaryY.max;
        };
        // A point inside a room is accepted without looking at tiles; elsewhere a map must have a
        // tile there. A point outside a map's grid, or a cell with a negative tile index, does not
        // count.
        auto drawn = [&](Vec2 p) {
            for (const AreaManager* r : rooms)
                if (inRoom(*r, p)) return true;
            for (const TileMap* m : maps) {
                int x = 0, y = 0;
                if (m->WorldToCell(p, x, y) && m->GetTile(x, y) >= 0) return true;
            }
            return false;
        };
        for (const AreaManager* room : rooms) {
            const Vec3 at = room->transform().position();
            const float minX = at.x + room->boundaryData.boundaryX.min, maxX = at.x + room->boundaryData.boundaryX.max;
            const float minY = at.y + room->boundaryData.boundaryY.min, maxY = at.y + room->boundaryData.boundaryY.max;
            // The view starts at the room's left and bottom edges, so it reaches past a side only
            // when the room is smaller than the view. For a room from 0 to 10 and a view 16 wide,
            // right becomes 16 and the columns checked run from 10.25 to 15.75. In a larger room
            // right equals maxX and no column lies beyond the edge.
            const float right = std::max(maxX, minX + viewW), top = std::max(maxY, minY + viewH);
            int empty = 0;
            // Starting a quarter unit in puts the samples at the centres of half-unit cells, away
            // from tile borders where rounding could pick either neighbour.
            for (float x = minX + 0.25f; x < right; x += 0.5f)
                for (float y = minY + 0.25f; y < top; y += 0.5f)
                    if ((x > maxX || y > maxY) && !drawn({x, y})) ++empty;
            EXPECT_EQ(empty, 0) << room->gameObject().name()
                                << ": half-unit cells of empty space in view past its edge";
        }
    }
}

TEST_F(FloorsContent, TheCameraKeepsToTheRoomTheHeroStandsIn) {
    constexpr float kEps = 0.05f;
    for (SceneId floor : kFloors) {
        SCOPED_TRACE(Name(floor));
        ASSERT_TRUE(Load(floor)) << Errors();
        StepSeconds(1);
        bool sawNarrow = false, sawFrozen = false, sawExact = false;
        for (AreaManager* area : world->FindAll<AreaManager>()) {
            SCOPED_TRACE(area->gameObject().name());
            const Vec3 at = area->transform().position();
            const float x0 = at.x + area->boundaryData.boundaryX.min;
            const float y0 = at.y + area->boundaryData.boundaryY.min;
            // Copied before the frames below run, so that it can be used without reading the area
            // again.
            const bool frozen = area->freezeCamera;
            // The handle lets the test notice if the area was removed during those frames, where a
            // plain pointer would dangle.
            Handle<AreaManager> handle = area;
            PlayerController* hero = PlayerController::instance();
            ASSERT_NE(hero, nullptr);
            hero->UpdatePosition(x0 + 2.5f, y0 + 3);  // drops onto the room's floor
            // The time covers the hero's fall, the hand-over of the room and the smoothed move of
            // the camera.
            StepSeconds(3);
            ASSERT_TRUE(handle);
            ASSERT_TRUE(hero->playerIsOnGround);
            CameraController* camera = CameraController::instace();
            ASSERT_NE(camera, nullptr);
            ASSERT_TRUE(camera->boundaryData);
            // A frozen room hands over a fresh record each tick, so compare the rectangles.
            ASSERT_TRUE(handle->boundariesInCamera);
            EXPECT_FLOAT_EQ(camera->boundaryData->boundaryX.min, handle->boundariesInCamera->boundaryX.min)
                << "the camera holds this room";
            EXPECT_FLOAT_EQ(camera->boundaryData->boundaryX.max, handle->boundariesInCamera->boundaryX.max);
            // This reference is good only until the next step, because a frozen room replaces its
            // record on each tick. The checks below therefore read it without running frames.
            const BoundaryData& room = *camera->boundaryData;
            const Bounds2D view = Camera::main(*world)->viewBounds();
            const float viewW = view.max.x - view.min.x, viewH = view.max.y - view.min.y;
            const float roomW = room.boundaryX.max - room.boundaryX.min;
            const float roomH = room.boundaryY.max - room.boundaryY.min;
            sawFrozen |= frozen;
            sawNarrow |= roomW < viewW - kEps;
            // Frozen rooms are left out so that the view-wide case is seen with a camera that
            // follows.
            sawExact |= !frozen && std::abs(roomW - viewW) < kEps;
            if (roomW < viewW) {
                // A room 10 wide under a view 16 wide leaves 6 units showing past its right edge,
                // so only the left side can be checked.
                EXPECT_NEAR(view.min.x, room.boundaryX.min, kEps) << "a narrow room holds its left edge";
            } else {
                EXPECT_GE(view.min.x, room.boundaryX.min - kEps);
                EXPECT_LE(view.max.x, room.boundaryX.max + kEps);
            }
            // In a room clearly lower than the view, the two checks that follow could not both
            // hold.
            ASSERT_GE(roomH, viewH - kEps) << "every room is at least as high as the view";
            EXPECT_GE(view.min.y, room.boundaryY.min - kEps);
            EXPECT_LE(view.max.y, room.boundaryY.max + kEps);
        }
        // These floors must contain the special kinds of room; otherwise the loop could pass
        // without having tried them.
        if (floor == SceneId::Floor2 || floor == SceneId::Floor3) {
            EXPECT_TRUE(sawNarrow && sawFrozen && sawExact) << "a narrow, a frozen and a view-wide room";
        }
        EXPECT_TRUE(errors.lines.empty()) << Errors();
    }
}
