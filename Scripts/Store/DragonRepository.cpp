/*
 * Looks dragons up in the catalogue and keeps at most one companion in step with the save.
 * BornDragon does the main work: Awake calls it outside menus and the store calls it on closing.
 * It reads the current dragon, checks that it is owned, and then keeps, replaces or removes the
 * companion held in currentDragonGameObject.
 */
#include "Scripts/Store/DragonRepository.h"

#include <algorithm>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/Store/DragonController.h"
#include "Scripts/Store/DragonObject.h"

ENGINE_REGISTER_COMPONENT(DragonRepository, "DragonRepository")

engine::Handle<DragonRepository> DragonRepository::_instance;

DragonRepository* DragonRepository::instance() {
    return game::FindOrCreateSingleton(_instance, "Store/DragonRepository");
}

void DragonRepository::Awake() {
    if (DragonRepository* known = _instance.get(); known && known != this) {
        world().Destroy(&gameObject());
        // A duplicate leaves before it can add a report section or spawn a second companion.
        return;
    }
    AddReportSection();
    if (!GameManager::InMenuScene()) BornDragon();
}

void DragonRepository::OnDestroy() {
    // The registered handle may already be empty when its own object is destroyed, so that case
    // removes the section too. A duplicate finds another live instance and leaves it alone.
    if (_instance.get() == this || !_instance) RemoveReportSection();
}

std::vector<DragonObject*> DragonRepository::GetDragons() const {
    std::vector<DragonObject*> sorted;
    for (const auto& dragon : dragons)
        if (DragonObject* d = dragon.get()) sorted.push_back(d);
    // The sort must be stable: prices 1000, 500, 1000 come out as 500, then the two 1000s in
    // catalogue order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const DragonObject* a, const DragonObject* b) { return a->dragonCost < b->dragonCost; });
    return sorted;
}

DragonObject* DragonRepository::GetDragon(DragonId id) const {
    for (const auto& dragon : dragons)
        if (DragonObject* d = dragon.get(); d && d->dragonId == id) return d;
    return nullptr;
}

void DragonRepository::SaveCurrentDragon(const DragonObject& dragon) {
    if (SaveSystem* save = SaveSystem::instance()) save->SaveCurrentDragon(dragon.dragonId);
}

DragonObject* DragonRepository::LoadCurrentDragon() {
    SaveSystem* save = SaveSystem::instance();
    // Updated even when the catalogue has no such dragon, so the field can name a dragon although
    // the call returns null.
    currentDragonId = save ? save->LoadCurrentDragon() : DragonId::None;
    if (currentDragonId == DragonId::None) return nullptr;
    return GetDragon(currentDragonId);
}

void DragonRepository::RemoveCompanion() {
    if (engine::Object* companion = currentDragonGameObject.get()) world().Destroy(companion);
    // Emptied at once, so later checks do not take the destroyed companion for a live one.
    currentDragonGameObject.Reset();
}

void DragonRepository::BornDragon() {
    DragonObject* current = LoadCurrentDragon();
    if (!current || !current->IsUnlocked()) {
        // Another slot's companion must not fly on in this one.
        RemoveCompanion();
        return;
    }
    // If the right dragon is already in play it flies on, so closing the store without a change
    // does not respawn it.
    if (engine::Object* companion = currentDragonGameObject.get())
        if (auto* controller = companion->GetComponentInChildren<DragonController>(true);
            controller && controller->dragonId == current->dragonId)
            return;
    PlayerController* hero = PlayerController::instance();
    // Tested before RemoveCompanion: without a hero to spawn beside, the present companion is left
    // as it is.
    if (!hero) return;
    RemoveCompanion();
    const engine::Vec3 at = hero->transform().position();
    // A hero at (3, 1) gets the dragon at (5, 3); from there its own Update brings it to its
    // place.
    engine::Object* companion = engine::Instantiate(world(), current->dragonGameObject, {at.x + 2, at.y + 2, 0});
    if (!companion) {
        engine::Log::Error("dragon repository: the companion of " + DragonIdName(current->dragonId) +
                           " could not be copied from \"" + current->dragonGameObject.path() + "\"");
        return;
    }
    currentDragonGameObject = companion;
    dragonBorned = true;
}

void DragonRepository::OnNewSceneLoaded() {
    // DragonController::Awake makes the companion survive scene loads, so entering a menu must
    // remove it explicitly.
    if (GameManager::InMenuScene()) RemoveCompanion();
}

void DragonRepository::Fields(engine::FieldVisitor& f) {
    f("currentDragonId", currentDragonId);
    f("dragons", dragons);
    f("currentDragonGameObject", currentDragonGameObject);
    f("dragonBorned", dragonBorned);
}
