#include "Scripts/CombatSystem2D/RangedCombatReport.h"

#include <nlohmann/json.hpp>

#include "Engine/Services/RunReport.h"
#include "Scripts/CombatSystem2D/ProjectileGameObject.h"

RangedCombatReport::RangedCombatReport(engine::World& world) : world_(world) {
    engine::RunReport& report = world.GetSystem<engine::RunReport>();
    report.AddSection("projectiles", [this] { return nlohmann::json(ProjectilesInFlight()); });
    report.AddSection("launchers", [this] {
        nlohmann::json list = nlohmann::json::array();
        for (const Launcher& l : launchers_) list.push_back({{"name", l.name}, {"shots", l.shots}});
        return list;
    });
}

int RangedCombatReport::AddLauncher(const std::string& name) {
    launchers_.push_back({name, 0});
    return static_cast<int>(launchers_.size()) - 1;
}

void RangedCombatReport::CountShot(int launcher) {
    if (launcher >= 0 && launcher < static_cast<int>(launchers_.size())) ++launchers_[launcher].shots;
}

int RangedCombatReport::ProjectilesInFlight() const {
    return static_cast<int>(world_.FindAll<ProjectileGameObject>().size());
}
