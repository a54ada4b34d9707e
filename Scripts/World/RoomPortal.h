#pragma once
// A trigger volume marking a room exit: notes that the hero has left it. Kept
// for the scenes that carry it; nothing in play reads its values.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

class RoomPlayerCheck;

class RoomPortal : public engine::Component {
public:
    engine::Handle<RoomPlayerCheck> roomPlayerCheckA;
    engine::Handle<RoomPlayerCheck> roomPlayerCheckB;
    int portalColor = 0;
    bool readyToLoad = false;

    void SetportalColor(int color) { portalColor = color; }

    void OnTriggerExit2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& f) override;
};
