#include "Scripts/Game/DebugFloorExit.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/SceneHelper.h"

ENGINE_REGISTER_COMPONENT(DebugFloorExit, "DebugFloorExit")

void DebugFloorExit::Update() {
    if (!world().GetSystem<engine::Input>().GetButtonDown("DebugExit")) return;
    GameManager* manager = GameManager::instance();
    SceneHelper* helper = SceneHelper::instance();
    // Only while playing: a second press during the load would queue another one.
    if (!manager || !helper || !manager->InGame()) return;
    const int next = static_cast<int>(helper->GetCurrentSceneId()) + 1;
    // Past the last authored floor the key does nothing: the game must not be left in Loading.
    if (!IsCatalogued(next) || !SceneHelper::HasSceneFile(static_cast<SceneId>(next))) {
        engine::Log::Info("DebugExit: no floor after '" + world().activeSceneName() + "'");
        return;
    }
    manager->OpeningDoor();
    helper->LoadScene(static_cast<SceneId>(next));
}
