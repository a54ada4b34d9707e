/*
 * Feeds two sections of the run report, one counted from the scene on demand and one from tallies
 * kept here. A launcher first gets a number from AddLauncher, then passes it to CountShot for each
 * shot.
 */
#include "Scripts/CombatSystem2D/RangedCombatReport.h"

#include <nlohmann/json.hpp>

#include "Engine/Services/RunReport.h"
#include "Scripts/CombatSystem2D/BulletController.h"
#include "Scripts/CombatSystem2D/PorjectileGameObject.h"
#include "Scripts/CombatSystem2D/ProjectileGameObject.h"
#include "Scripts/CombatSystem2D/Projectiles/ProjectileBehaviour.h"
#include "Scripts/CombatSystem2D/ThrowableObject.h"

RangedCombatReport::RangedCombatReport(engine::World& world) : world_(world) {
    engine::RunReport& report = world.GetSystem<engine::RunReport>();
    // The callbacks hold this object and read its state when they are called, so it must still
    // exist whenever the report asks for a section.
    report.AddSection("projectiles", [this] { return nlohmann::json(ProjectilesInFlight()); });
    report.AddSection("launchers", [this] {
        nlohmann::json list = nlohmann::json::array();
        for (const Launcher& l : launchers_) list.push_back({{"name", l.name}, {"shots", l.shots}});
        return list;
    });
}

int RangedCombatReport::AddLauncher(const std::string& name) {
    launchers_.push_back({name, 0});
    // The number is the index in launchers_, so entries must not be removed or reordered while
    // launchers hold their numbers.
    return static_cast<int>(launchers_.size()) - 1;
}

void RangedCombatReport::CountShot(int launcher) {
    // A number outside the list, such as -1, is ignored.
    if (launcher >= 0 && launcher < static_cast<int>(launchers_.size())) ++launchers_[launcher].shots;
}

int RangedCombatReport::ProjectilesInFlight() const {
    // One search per projectile family, added up; a new family that shares none of these types
    // needs its own term here.
    std::size_t n = world_.FindAll<ProjectileGameObject>().size() + world_.FindAll<PorjectileGameObject>().size() +
                    world_.FindAll<Projectiles::ProjectileBehaviour>().size() +
                    world_.FindAll<BulletController>().size();
    // Thrown objects wait at their start between throws; only the moving ones fly.
    for (const ThrowableObject* thrown : world_.FindAll<ThrowableObject>())
        if (thrown->ableToMove) ++n;
    return static_cast<int>(n);
}
