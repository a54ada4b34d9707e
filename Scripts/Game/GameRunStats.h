#pragma once
// What a run has been through, beyond what is loaded now: the scenes the loader
// handed over, in order, with the frame each arrived on, and whether the win
// screen came up. Lives with the world, so it survives scene loads; the run
// report's "game" section shows it.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/World.h"

class GameRunStats final : public engine::System {
public:
    struct Arrival {
        std::string scene;
        std::uint64_t frame = 0;
    };
    explicit GameRunStats(engine::World&) {}
    std::vector<Arrival> scenesEntered;
    bool winScreenShown = false;
};
