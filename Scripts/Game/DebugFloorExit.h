#pragma once
// Developer shortcut on a floor: DebugExit (F5) does what the exit portal does,
// without walking there: the state goes to Loading and the next floor loads.
#include "Engine/Core/Component.h"

class DebugFloorExit : public engine::Component {
public:
    void Update() override;
};
