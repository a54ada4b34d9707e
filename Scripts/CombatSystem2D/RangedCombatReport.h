#pragma once
// The run report's ranged sections: "projectiles", how many are in flight, and
// "launchers", every launcher met in the run with the shots it has fired (a
// launcher that has gone keeps its line).
#include <string>
#include <vector>

#include "Engine/Core/World.h"

class RangedCombatReport final : public engine::System {
public:
    explicit RangedCombatReport(engine::World& world);

    // A new line; the launcher keeps its number.
    int AddLauncher(const std::string& name);
    void CountShot(int launcher);

    struct Launcher {
        std::string name;
        int shots = 0;
    };
    const std::vector<Launcher>& launchers() const { return launchers_; }
    // Projectiles of every family that are in the scene now.
    int ProjectilesInFlight() const;

private:
    engine::World& world_;
    std::vector<Launcher> launchers_;
};
