/*
 * Each late tick tests two rectangles against the hero mask and turns the results into events:
 * inBossBattle latches the start of the fight, boundariesUpdated latches the room entry. Both
 * steps keep the record they hand over in boundariesInCamera, which is then compared with the
 * camera's own record to notice that another area has taken the camera.
 */
#include "Scripts/World/BossAreaManager.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Scripts/Game/LevelManager.h"
#include "Scripts/World/CameraController.h"
#include "Scripts/World/RoomArea.h"
#include "Scripts/World/RoomDoor.h"

ENGINE_REGISTER_COMPONENT(BossAreaManager, "BossAreaManager")

void BossAreaManager::Fields(engine::FieldVisitor& f) {
    f("roomDoor", roomDoor);
    f("initialPosition", initialPosition);
    f("finalBoss", finalBoss);
    f("areaColor", areaColor);
    f("bossAreaColor", bossAreaColor);
    f("boundaryData", boundaryData);
    f("boundaryBossData", boundaryBossData);
    f("targetMask", targetMask);
    f("inBossBattle", inBossBattle);
    f("isTouching", isTouching);
    f("isBattleAreaTouching", isBattleAreaTouching);
    f("boundariesUpdated", boundariesUpdated);
}

void BossAreaManager::UpdateBoundaries() { boundariesInCamera = room::HandOver(*this, boundaryData); }

// The steps run in this order: when the battle starts in the same tick as the room entry,
// the room's rectangle is the one the camera keeps.
void BossAreaManager::LateUpdate() {
    isTouching = room::Overlaps(*this, boundaryData, targetMask);
    isBattleAreaTouching = room::Overlaps(*this, boundaryBossData, targetMask);
    LevelManager* level = world().FindFirst<LevelManager>();

    // Nothing here clears inBossBattle, so leaving the inner rectangle and returning does not
    // start the fight again.
    if (!inBossBattle && isBattleAreaTouching) {
        inBossBattle = true;
        boundariesInCamera = room::HandOver(*this, boundaryBossData);
        if (level) level->StartBossBattle();
        if (engine::Object* boss = finalBoss.get()) boss->SetActive(true);
    }
    if (isTouching && !boundariesUpdated) {
        boundariesUpdated = true;
        if (level) level->InBossArea();
        if (RoomDoor* door = roomDoor.get())
            door->Desactive();
        else
            engine::Log::Error("there is not door");
        UpdateBoundaries();
    }
    // During the fight the camera holds the battle record, the pointers match and the battle
    // bounds stay.
    if (isTouching)
        if (CameraController* camera = CameraController::instace();
            camera && camera->boundaryData != boundariesInCamera)
            UpdateBoundaries();
    // Leaving re-arms the entry step, so coming back runs it again in full.
    if (!isTouching) boundariesUpdated = false;
}
