#pragma once
// What the run knows about the hero beyond the loaded scene: the hits that cost
// it health since the run started. Lives with the world, so it survives scene
// loads and the hero's own rebirths.
#include "Engine/Core/World.h"

class HeroRunStats final : public engine::System {
public:
    explicit HeroRunStats(engine::World&) {}
    int hitsTakenInRun = 0;
};
