// The run report's "enemies" section.
#include <nlohmann/json.hpp>

#include "Engine/Core/Transform.h"
#include "Engine/Services/RunReport.h"
#include "Scripts/AI/Commons/Enemies/EnemyBehaviour.h"
#include "Scripts/AI/Commons/Enemies/EnemyRunStats.h"
#include "Scripts/AI/FinalBosses/FinalBossBehaviour.h"

namespace {
const char* BossIdName(FinalBossId id) {
    // A linear search through the enum's name table; an id that the table lacks falls through to
    // "None", so the report still gets a string.
    for (const auto& [value, name] : engine::EnumNames<FinalBossId>::values)
        if (value == static_cast<int>(id)) return name;
    return "None";
}
}  // namespace

void AddEnemiesReport(engine::World& world) {
    // The callback keeps a reference to the world and gathers everything when it is called, so the
    // world must outlive the section.
    world.GetSystem<engine::RunReport>().AddSection("enemies", [&world] {
        nlohmann::json list = nlohmann::json::array();
        int awake = 0, asleep = 0, dead = 0;
        for (EnemyBehaviour* enemy : world.FindAll<EnemyBehaviour>()) {
            const engine::Vec3 at = enemy->transform().position();
            nlohmann::json entry{{"name", enemy->name()},      {"position", {at.x, at.y}},
                                 {"health", enemy->health},    {"awake", enemy->enemyIsAwake},
                                 {"dead", enemy->enemyIsDead}, {"state", enemy->RunningStateTypeName()}};
            if (const auto* boss = dynamic_cast<const FinalBossBehaviour*>(enemy)) {
                // Dying is tested first, so a boss killed after its presentation reads "dying"
                // while presentationOver beside it can still be true.
                const char* phase = boss->Dying() ? "dying" : boss->PresentationOver() ? "fighting" : "presentation";
                entry["boss"] = {{"id", BossIdName(boss->finalBossId)},
                                 {"presentationOver", boss->PresentationOver()},
                                 {"phase", phase}};
            }
            list.push_back(entry);
            // Death is tested before wakefulness, so a dead enemy whose awake flag is still set
            // counts once, as dead. The three counts therefore add up to the length of the list.
            if (enemy->enemyIsDead)
                ++dead;
            else if (enemy->enemyIsAwake)
                ++awake;
            else
                ++asleep;
        }
        // Kills come from the run's own system, not from the loop, so killedInRun can differ from
        // the dead count of the loaded scenes.
        const EnemyRunStats& stats = world.GetSystem<EnemyRunStats>();
        return nlohmann::json{{"enemies", list},
                              {"awake", awake},
                              {"asleep", asleep},
                              {"dead", dead},
                              {"killedInRun", stats.killedInRun}};
    });
}
