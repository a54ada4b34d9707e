#pragma once
// The room of a final boss. Entering the room silences the music, bars the door
// behind the hero and gives the camera the room; entering the inner battle
// rectangle gives it the battle bounds and starts the boss music, once.
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/World/BoundaryData.h"

class RoomDoor;

class BossAreaManager : public engine::Component {
public:
    engine::Handle<RoomDoor> roomDoor;  // the door the hero comes in by
    engine::Handle<engine::Object> initialPosition;
    // Kept inactive in the scene and shown when the battle starts: its creation opens the fight.
    engine::Handle<engine::Object> finalBoss;
    engine::Color areaColor = engine::Color::White();  // editor display
    engine::Color bossAreaColor = engine::Color::White();
    BoundaryData boundaryData;      // the room, relative to the area
    BoundaryData boundaryBossData;  // the battle rectangle, relative
    std::shared_ptr<BoundaryData> boundariesInCamera;
    engine::LayerMask targetMask;
    bool inBossBattle = false;
    bool isTouching = false;
    bool isBattleAreaTouching = false;
    bool boundariesUpdated = false;

    void UpdateBoundaries();

    void LateUpdate() override;
    void Fields(engine::FieldVisitor& f) override;
};
