// The run report's "enemies" section.
#include <nlohmann/json.hpp>

#include "Engine/Core/Transform.h"
#include "Engine/Services/RunReport.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/Commons/Enemies/EnemyRunStats.h"

void AddEnemiesReport(engine::World& world) {
    world.GetSystem<engine::RunReport>().AddSection("enemies", [&world] {
        nlohmann::json list = nlohmann::json::array();
        int awake = 0, asleep = 0, dead = 0;
        for (EnemyBehaviour* enemy : world.FindAll<EnemyBehaviour>()) {
            const engine::Vec3 at = enemy->transform().position();
            list.push_back({{"name", enemy->name()},
                            {"position", {at.x, at.y}},
                            {"health", enemy->health},
                            {"awake", enemy->enemyIsAwake},
                            {"dead", enemy->enemyIsDead},
                            {"state", enemy->RunningStateTypeName()}});
            if (enemy->enemyIsDead)
                ++dead;
            else if (enemy->enemyIsAwake)
                ++awake;
            else
                ++asleep;
        }
        const EnemyRunStats& stats = world.GetSystem<EnemyRunStats>();
        return nlohmann::json{{"enemies", list},
                              {"awake", awake},
                              {"asleep", asleep},
                              {"dead", dead},
                              {"killedInRun", stats.killedInRun}};
    });
}
