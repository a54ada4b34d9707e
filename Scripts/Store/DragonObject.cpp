/*
 * Leaves ownership to SaveSystem and stores none of it here, so each question reads the save
 * again.
 */
#include "Scripts/Store/DragonObject.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Persistence/SaveSystem.h"

ENGINE_REGISTER_COMPONENT(DragonObject, "DragonObject")

bool DragonObject::IsUnlocked() const {
    SaveSystem* save = SaveSystem::instance();
    // Without a save system the dragon counts as locked.
    return save && save->LoadDragonIsUnlocked(dragonId);
}

bool DragonObject::Unlock() {
    if (SaveSystem* save = SaveSystem::instance()) save->SaveUnlockDragon(*this);
    // Reads the flag back, so the result is also true for a dragon owned before the call.
    return IsUnlocked();
}

void DragonObject::Fields(engine::FieldVisitor& f) {
    f("dragonId", dragonId);
    f("dragonCost", dragonCost);
    f("animator", animator);
    f("idleEgg", idleEgg);
    f("idleDragon", idleDragon);
    f("bornDragon", bornDragon);
    f("dragonGameObject", dragonGameObject);
}
