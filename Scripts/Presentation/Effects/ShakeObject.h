#pragma once
// Jitters its object sideways about its parent, for things about to give way.
#include "Engine/Core/Component.h"

class ShakeObject : public engine::Component {
public:
    void Update() override;
};
