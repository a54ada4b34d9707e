/*
 * Waits for Submit, loads the current slot or writes a fresh save there, then loads the scene that
 * the save names.
 */
#include "Scripts/Game/DebugGameStarter.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Persistence/SaveSystem.h"

ENGINE_REGISTER_COMPONENT(DebugGameStarter, "DebugGameStarter")

void DebugGameStarter::Update() {
    if (started || !world().GetSystem<engine::Input>().GetButtonDown("Submit")) return;
    SaveSystem* save = SaveSystem::instance();
    SceneHelper* helper = SceneHelper::instance();
    if (!save || !helper) return;
    // Set only once both singletons are found, so a press that comes too early can be repeated.
    started = true;
    const SlotId slot = SaveSystem::currentSlot;
    if (!save->LoadGameData(slot)) {
        // The same steps as creating a game on the slot screen.
        save->SetCurrentSlot(slot);
        save->DeleteSaveGame(slot);
        // Default data has to be stored before LoadCurrentScene below asks the save where to go.
        save->SaveGameData(slot, GameData{});
    }
    helper->LoadScene(save->LoadCurrentScene());
}

void DebugGameStarter::Fields(engine::FieldVisitor& f) { f("started", started); }
