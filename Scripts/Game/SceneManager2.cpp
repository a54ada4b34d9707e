/*
 * Loads a scene in the background between two fixed waits, then places the hero, refreshes the
 * HUD's camera and tells the listener. The instance is kept across scene loads, because its
 * routine still has work to do after the switch.
 */
#include "Scripts/Game/SceneManager2.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/SceneManager.h"
#include "Scripts/Game/LevelManager.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/UI/ScreenInGameController.h"

ENGINE_REGISTER_COMPONENT(SceneManager2, "SceneManager2")

engine::Handle<SceneManager2> SceneManager2::_instance;

SceneManager2* SceneManager2::instance() {
    // The empty path rules out a template copy, so the steps below build the object by hand and
    // must also register and keep it, as the shared lookup would.
    if (SceneManager2* found = game::FindOrCreateSingleton(_instance, "")) return found;
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    engine::Object* holder = world->CreateObject("SceneManager");
    SceneManager2* made = holder->AddComponent<SceneManager2>();
    _instance = made;
    world->DontDestroyOnLoad(holder);
    return made;
}

void SceneManager2::LoadScene(SceneId sceneId) { StartRoutine(LoadSceneAsync(sceneId)); }

engine::Routine SceneManager2::LoadSceneAsync(SceneId sceneId) {
    co_await engine::Wait(2);
    auto load = world().GetSystem<engine::SceneManager>().LoadSceneAsync(SceneIdName(sceneId));
    while (!load->isDone()) co_await engine::NextFrame();
    // Searched for only after the load is done, since the position wanted is the new scene's.
    if (LevelManager* level = world().FindFirst<LevelManager>()) level->OnLoadNewScene();
    if (ScreenInGameController* hud = ScreenInGameController::instance()) hud->UpdateMainCamera();
    co_await engine::Wait(3);
    if (ISceneManager* listener = sceneManager.get()) listener->OnSceneLoaded();
}
