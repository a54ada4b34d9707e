// How a run starts when the command line names a floor: through the scene
// loader, as a continue from the menu would, so the hero arrives at the entry
// portal with the slot's progress. Every other start (the menu, a document
// file, the media demo) keeps the runner's own loading.
#include <nlohmann/json.hpp>

#include "Engine/Core/World.h"
#include "Engine/Services/RunReport.h"
#include "Engine/Services/Runner.h"
#include "Scripts/AI/Commons/Enemies/EnemyRunStats.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/Game/GameRunStats.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/UI/PauseScreen.h"
#include "Scripts/UI/WinGameScreen.h"
#include "Scripts/World/ScenePortal.h"

namespace {

void AddPauseReport(engine::World& world) {
    world.GetSystem<engine::RunReport>().AddSection("pause", [] {
        engine::World* current = engine::World::current();
        return nlohmann::json{{"paused", current && current->paused()}, {"shown", PauseScreen::pausesShown}};
    });
}

void AddGameReport(engine::World& world) {
    world.GetSystem<engine::RunReport>().AddSection("game", [] {
        // Read through the registered handles: writing the report must not create managers.
        GameManager* manager = GameManager::_instance.get();
        SceneHelper* helper = SceneHelper::_instace.get();
        engine::World* current = engine::World::current();
        // The exit portal (the one without a spawn position) barred by a living boss.
        bool exitLocked = false;
        if (current)
            for (ScenePortal* portal : current->FindAll<ScenePortal>())
                if (!portal->HasSpawnPosition() && portal->doorIsLocked) exitLocked = true;
        const WinGameScreen* win = WinGameScreen::_instace.get();
        nlohmann::json entered = nlohmann::json::array();
        const GameRunStats* stats = current ? &current->GetSystem<GameRunStats>() : nullptr;
        if (stats)
            for (const GameRunStats::Arrival& a : stats->scenesEntered)
                entered.push_back({{"scene", a.scene}, {"frame", a.frame}});
        return nlohmann::json{
            {"state", manager ? GameStateName(manager->GetGameState()) : "none"},
            {"scene", current ? current->activeSceneName() : ""},
            {"sceneToLoad", helper ? SceneIdName(helper->GetSceneToLoad()) : "none"},
            {"exitLocked", exitLocked},
            {"winScreen", win != nullptr},
            {"winScreenShown", stats && stats->winScreenShown},
            {"scenesEntered", entered},
        };
    });
}

bool StartGame(engine::World& world, const engine::RunOptions& options) {
    AddGameReport(world);
    AddPauseReport(world);
    AddEnemiesReport(world);
    if (options.sceneFile.empty()) {
        const auto id = ParseSceneId(options.scene);
        if (id && SceneHelper::IsFloor(*id) && SceneHelper::HasSceneFile(*id)) {
            SceneHelper* helper = SceneHelper::instance();
            if (!helper) return false;  // the template is missing; the lookup has said so
            helper->LoadScene(*id);
            return true;
        }
    }
    return engine::Runner::LoadSceneDocument(world, options);
}

[[maybe_unused]] const bool registered = [] {
    engine::Runner::SetDefaultSceneLoader(StartGame);
    return true;
}();

}  // namespace
