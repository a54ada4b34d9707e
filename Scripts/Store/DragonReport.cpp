// The run report's "dragon" section: the slot's current dragon as last read and
// the companion in play, if any, with its place and target.
#include <nlohmann/json.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Services/RunReport.h"
#include "Scripts/Store/DragonController.h"
#include "Scripts/Store/DragonRepository.h"

namespace {

// Reads the repository's fields without loading the save again, so reporting changes nothing.
// "companion" stays null until a live object is found.
nlohmann::json DragonSection(const DragonRepository& repository) {
    nlohmann::json section = {{"currentDragonId", DragonIdName(repository.currentDragonId)}, {"companion", nullptr}};
    const engine::Object* companion = repository.currentDragonGameObject.get();
    if (!companion) return section;
    // A companion without a controller is still listed with its position, but as "None" and with
    // no target. hasTarget tests only the handle, so an enemy that lost its tag counts until the
    // controller drops it.
    const auto* controller = companion->GetComponentInChildren<DragonController>(true);
    const engine::Vec3 at = companion->transform().position();
    section["companion"] = {
        {"dragonId", controller ? DragonIdName(controller->dragonId) : "None"},
        {"position", {at.x, at.y}},
        {"hasTarget", controller && controller->target.get() != nullptr},
    };
    return section;
}

}  // namespace

void DragonRepository::AddReportSection() {
    // Holds a handle because the report may run after the repository is gone; the section is then
    // an empty object.
    world().GetSystem<engine::RunReport>().AddSection("dragon", [self = engine::Handle<DragonRepository>(this)] {
        const DragonRepository* repository = self.get();
        return repository ? DragonSection(*repository) : nlohmann::json::object();
    });
}

void DragonRepository::RemoveReportSection() {
    if (engine::RunReport* report = world().FindSystem<engine::RunReport>()) report->RemoveSection("dragon");
}
