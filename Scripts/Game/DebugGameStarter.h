#pragma once
// Developer start on the main screen until the menu arrives: Submit (Enter)
// enters the current slot's floor, creating the game in the slot when it holds none.
#include "Engine/Core/Component.h"

class DebugGameStarter : public engine::Component {
public:
    bool started = false;  // one press starts one game
    void Update() override;
    void Fields(engine::FieldVisitor& f) override;
};
