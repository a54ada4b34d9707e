#include "Scripts/Game/SceneHelper.h"

#include <filesystem>
#include <string>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Resources/SceneManager.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/Services/Adverts.h"
#include "Engine/Services/Application.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/GameRunStats.h"
#include "Scripts/Game/ISceneStateReporter.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Hero/PlayerController.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/UI/LoadingScreen.h"
#include "Scripts/UI/ScreenInGameController.h"
#include "Scripts/World/ScenePortal.h"

ENGINE_REGISTER_COMPONENT(SceneHelper, "SceneHelper")

engine::Handle<SceneHelper> SceneHelper::_instace;
int SceneHelper::adsCoounter = 0;

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The loading screen is copied afresh per load and goes at its end; a load whose
// template is missing just runs uncovered (the lookup has logged why).
engine::Routine ShowLoadingScreen() {
    if (LoadingScreen* screen = LoadingScreen::instance()) co_await screen->_ShowScreen();
}
engine::Routine HideLoadingScreen() {
    if (LoadingScreen* screen = LoadingScreen::instance()) co_await screen->_HideScreen();
}

}  // namespace

SceneHelper* SceneHelper::instance() { return game::FindOrCreateSingleton(_instace, "Scenes/SceneHelper"); }

void SceneHelper::Awake() {
    // A scene that brings its own loader keeps the registered one.
    if (SceneHelper* registered = _instace.get(); registered && registered != this) world().Destroy(&gameObject());
}

SceneId SceneHelper::GetSceneIdFromName(std::string_view sceneName) {
    return ParseSceneId(sceneName).value_or(SceneId::MainScreen);
}

SceneId SceneHelper::GetCurrentSceneId() const { return GetSceneIdFromName(world().activeSceneName()); }

bool SceneHelper::IsMenuScene(SceneId id) { return Contains(SceneIdName(id), "Screen"); }
bool SceneHelper::IsFloor(SceneId id) { return Contains(SceneIdName(id), "Floor"); }

bool SceneHelper::HasSceneFile(SceneId id) {
    std::error_code error;
    return std::filesystem::is_regular_file(engine::ResourceStore::SceneFile(SceneIdName(id)), error);
}

bool SceneHelper::LoadScene(SceneId target) {
    // Asking for a scene that is not there would leave the player under the loading screen for good.
    if (!HasSceneFile(target)) {
        engine::Log::Error(engine::ResourceStore::SceneFile(SceneIdName(target)) + ": no scene file for '" +
                           SceneIdName(target) + "'; staying in '" + world().activeSceneName() + "'");
        return false;
    }
    StartRoutine(_LoadScene(target));
    return true;
}

void SceneHelper::LoadScene(LevelId levelId) { LoadScene(GetSceneIdFromName(LevelIdName(levelId))); }

engine::Routine SceneHelper::ReloadScene() {
    const SceneId current = GetCurrentSceneId();
    if (!HasSceneFile(current)) {
        engine::Log::Error(engine::ResourceStore::SceneFile(SceneIdName(current)) + ": no scene file to reload");
        co_return;
    }
    co_await _LoadScene(current);
}

engine::Routine SceneHelper::LoadFirstTime() {
    co_await ShowLoadingScreen();
    co_await engine::Wait(0.2f);
    co_await engine::Wait(0.4f);
    co_await HideLoadingScreen();
}

void SceneHelper::ReportStartLoad() {
    for (ISceneStateReporter* listener : world().FindAll<ISceneStateReporter>()) listener->OnLoadSceneStart();
}

void SceneHelper::ReportSceneLoaded() {
    world().GetSystem<GameRunStats>().scenesEntered.push_back({world().activeSceneName(), world().time().frameCount});
    for (ISceneStateReporter* listener : world().FindAll<ISceneStateReporter>()) listener->OnNewSceneLoaded();
}

engine::Routine SceneHelper::_LoadScene(SceneId target) {
    engine::World& w = world();
    const std::string targetName = SceneIdName(target);

    sceneToLoad = target;
    co_await engine::Wait(0.1f);
    co_await ShowLoadingScreen();
    co_await engine::Wait(0.2f);

    const SceneId sceneFrom = GetCurrentSceneId();
    auto load = w.GetSystem<engine::SceneManager>().LoadSceneAsync(targetName);
    if (SaveSystem* save = SaveSystem::instance()) save->SaveGameObjectsState();

    // A reload of the same scene (a restart after death) never counts towards an advert.
    if (target != sceneFrom) {
        ++adsCoounter;
        GameManager* manager = GameManager::instance();
        if (adsCoounter > 2 && !(manager && manager->NoShowADS())) {
            w.GetSystem<engine::Adverts>().ShowInterstitial();
            adsCoounter = 0;
        }
    }

    ReportStartLoad();
    while (!load->isDone()) co_await engine::NextFrame();

    if (load->failed()) {
        // The old scene (or only what survives loads) is still there: uncover it and give control back.
        engine::Log::Error("scene '" + targetName + "' could not be entered: " + load->error());
        co_await HideLoadingScreen();
        if (GameManager* manager = GameManager::instance()) manager->SceneLoaded();
        co_return;
    }

    if (!IsMenuScene(target)) {
        // Every tenth floor is a stop on the way, never where a game continues.
        if (static_cast<int>(target) % 10 != 0)
            if (SaveSystem* save = SaveSystem::instance()) save->SaveCurrentScene(GetCurrentSceneId());
        if (PlayerController* hero = PlayerController::instance()) hero->Hide();
    }
    if (SaveSystem* save = SaveSystem::instance()) {
        save->LoadGameObjectsState();
        save->SaveGameState();
    }
    co_await engine::Wait(0.4f);

    const std::string name = w.activeSceneName();
    ReportSceneLoaded();

    const bool floor = Contains(name, "Floor");
    if (floor) {
        const std::string language = w.GetSystem<engine::Application>().systemLanguage();
        engine::Log::Info("systemLanguage" + language);
        const char* prefix = language == "Spanish" ? "Nivel " : "Level ";
        if (ScreenInGameController* hud = ScreenInGameController::instance())
            hud->ShowLevelText(prefix + std::to_string(static_cast<int>(GetCurrentSceneId())));
    }
    if (ScreenInGameController* hud = ScreenInGameController::instance()) hud->UpdateMainCamera();

    if (!floor) {
        if (PlayerController* hero = PlayerController::instance()) w.Destroy(&hero->gameObject());
        co_await HideLoadingScreen();
        co_return;
    }

    if (sceneFrom == GetCurrentSceneId())
        if (PlayerController* hero = PlayerController::instance()) hero->RestartGameObject();

    engine::Handle<ScenePortal> portal;
    for (ScenePortal* candidate : w.FindAll<ScenePortal>())
        if (candidate->HasSpawnPosition()) {
            portal = candidate;
            break;
        }
    const bool heroArrived = PlayerController::instance() != nullptr;
    if (!heroArrived)
        engine::Log::Error(
            "scene '" + name +
            "': no hero (an object tagged \"Player\" with a PlayerController); the floor is played without one");
    if (ScenePortal* entry = portal.get()) {
        const engine::Vec2 spawn = entry->GetSpawnPosition();
        if (PlayerController* hero = PlayerController::instance()) hero->UpdatePosition(spawn.x, spawn.y);
    } else {
        engine::Log::Error(
            "scene '" + name +
            "': no entry portal (a ScenePortal with a spawnPosition); the hero stays where the scene put it");
    }

    co_await HideLoadingScreen();
    co_await engine::Wait(2);

    if (ScenePortal* entry = portal.get()) co_await entry->CloseDoor();
    // A hero who died while the door was closing has had the game over: handing control back
    // now would put the game in play under the game-over screen. The restart's own load does it.
    // A floor that never had a hero still hands control back, or nothing would ever be in play.
    const PlayerController* hero = PlayerController::instance();
    if (heroArrived && (!hero || hero->playerIsDead)) co_return;
    // Without an entry portal there is no door to wait for, but the player still gets the controls.
    if (GameManager* manager = GameManager::instance()) manager->SceneLoaded();
}

void SceneHelper::Fields(engine::FieldVisitor& f) { f("sceneToLoad", sceneToLoad); }
