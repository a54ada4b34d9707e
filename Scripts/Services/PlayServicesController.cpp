/*
 * Passes the game's requests on to the engine's GamesService and keeps what the run report needs.
 * Awake prepares the local provider, adds the report section and signs in, in that order; the
 * other calls go straight to the service without consulting loginSuccess first. The sign-in result
 * and the last score are static, so they outlive a single controller.
 */
#include "Scripts/Services/PlayServicesController.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Services/GamesService.h"
#include "Engine/Services/RunReport.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Services/GameServiceIds.h"

ENGINE_REGISTER_COMPONENT(PlayServicesController, "PlayServicesController")

bool PlayServicesController::loged = false;
bool PlayServicesController::loginSuccess = false;
engine::Handle<PlayServicesController> PlayServicesController::_instance;
std::vector<UserPlayServicesRecord> PlayServicesController::top10PlayServices;
std::int64_t PlayServicesController::lastScore = -1;

PlayServicesController* PlayServicesController::instance() {
    return game::FindOrCreateSingleton(_instance, kResourcePath);
}

void PlayServicesController::Awake() {
    // Only a copy that differs from the registered one goes away. It returns before the set-up, so
    // it neither signs in again nor adds a second report section.
    if (const PlayServicesController* registered = _instance.get(); registered && registered != this) {
        world().Destroy(&gameObject());  // a scene's own copy
        return;
    }
    // The client's set-up: the local provider learns the titles of our leaderboard and achievements,
    // so its screens list them all, scored and unlocked or not.
    engine::GamesService& service = world().GetSystem<engine::GamesService>();
    // Another kind of provider fails this cast and gets no definitions.
    if (auto* local = dynamic_cast<engine::LocalGamesProvider*>(&service.provider())) {
        const GameServiceIds& ids = GameServiceIds::Get();
        // Same order as ids.titles, since the loop below pairs the two by index: place 2 joins
        // achievement_manitas_de_fuego with "Hands of Fire".
        const std::string* achievements[] = {&ids.achievement_el_gigante, &ids.achievement_quellinos_al_ataque,
                                             &ids.achievement_manitas_de_fuego, &ids.achievement_increible_habilidad};
        for (int i = 0; i < 4; ++i) local->DefineAchievement(*achievements[i], ids.titles[i]);
        local->DefineLeaderboard(ids.leaderboard_quellinos, ids.leaderboardTitle);
    }
    AddReportSection();
    SignIn();
}

void PlayServicesController::OnDestroy() {
    // A duplicate destroyed by Awake also arrives here and must not remove the section that
    // belongs to the registered controller.
    if (_instance.get() != this) return;
    if (engine::RunReport* report = world().FindSystem<engine::RunReport>()) report->RemoveSection("achievements");
}

void PlayServicesController::SignIn() {
    // The callback captures nothing and writes a static, so an answer that comes after this
    // controller is gone touches no dead object. Until an answer comes, loginSuccess keeps its
    // earlier value.
    world().GetSystem<engine::GamesService>().SignIn([](bool ok) { loginSuccess = ok; });
}

void PlayServicesController::UnlockAchievement(const std::string& achievementId) {
    world().GetSystem<engine::GamesService>().UnlockAchievement(achievementId);
}

void PlayServicesController::IncrementAchievement(const std::string& achievementId, int stepsToIncrement) {
    world().GetSystem<engine::GamesService>().IncrementAchievement(achievementId, stepsToIncrement);
}

void PlayServicesController::AddScoreToLeaderboard(const std::string& leaderboardId, std::int64_t score) {
    // Recorded before the service is asked, so the report shows the score even if the service does
    // not accept it.
    lastScore = score;
    world().GetSystem<engine::GamesService>().ReportScore(leaderboardId, score);
}

void PlayServicesController::AddLeaderBoardScore(const std::string& id, int score) {
    world().GetSystem<engine::GamesService>().LoadScores(id, score, [](const std::vector<engine::ScoreEntry>& rows) {
        // Sign-in is checked when the rows arrive, not when they are requested; the empty test
        // protects the front() calls below.
        if (!loginSuccess || rows.empty()) return;
        // Made and dropped: nothing shows the rows yet.
        UserPlayServicesRecord record{"", std::to_string(rows.front().score), rows.front().player,
                                      std::to_string(rows.front().score)};
        (void)record;
    });
}

void PlayServicesController::ShowLeaderBoardUI() {
    world().GetSystem<engine::GamesService>().ShowLeaderboard(GameServiceIds::Get().leaderboard_quellinos);
}

void PlayServicesController::ShowAchievementsUI() { world().GetSystem<engine::GamesService>().ShowAchievements(); }

void PlayServicesController::AddReportSection() {
    // The section is built when the report asks for it, perhaps after this object is gone. Hence
    // the handle instead of a raw pointer: a lost controller gives an empty "unlocked" list. A
    // negative lastScore is written as null, so -1 becomes null while 0 and 5 stay numbers.
    world().GetSystem<engine::RunReport>().AddSection(
        "achievements", [self = engine::Handle<PlayServicesController>(this)] {
            nlohmann::json unlocked = nlohmann::json::array();
            if (PlayServicesController* controller = self.get())
                for (const engine::AchievementState& a :
                     controller->world().GetSystem<engine::GamesService>().provider().achievements())
                    if (a.unlocked) unlocked.push_back(a.id);
            return nlohmann::json{{"unlocked", unlocked},
                                  {"lastScore", lastScore < 0 ? nlohmann::json() : nlohmann::json(lastScore)}};
        });
}
