#pragma once
// What the run knows about its enemies beyond the loaded scene: kills since the
// run started (across floors) and the reward draws of their deaths. Lives with
// the world, so it survives scene loads.
#include "Engine/Core/World.h"

class EnemyRunStats final : public engine::System {
public:
    explicit EnemyRunStats(engine::World&) {}
    int killedInRun = 0;
    int coinDrops = 0;   // deaths that asked for coins
    int appleDrops = 0;  // deaths that dropped apples
    int applesDropped = 0;
};

// The run report's "enemies" section: every enemy of the loaded scenes and the run's kills.
void AddEnemiesReport(engine::World& world);
