#pragma once
// One dragon the store sells: which it is and what it costs. The store adds
// its preview and companion assets.
#include "Engine/Core/Component.h"
#include "Scripts/Store/DragonId.h"

class DragonObject : public engine::Component {
public:
    DragonId dragonId = DragonId::None;
    int dragonCost = 1000;

    void Fields(engine::FieldVisitor& f) override;
};
