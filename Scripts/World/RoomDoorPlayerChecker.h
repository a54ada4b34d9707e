#pragma once
// A trigger volume beside a room door: notes that the hero has left it.
#include "Engine/Core/Component.h"

class RoomDoorPlayerChecker : public engine::Component {
public:
    bool wasActivated = false;

    void ResetDoorChecker() { wasActivated = false; }

    void OnTriggerExit2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& f) override;
};
