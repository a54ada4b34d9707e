#pragma once
// Our front to the games service: signs the player in when it is created,
// unlocks achievements, reports scores to the leaderboard and opens the
// service's own leaderboard and achievements screens. A persistent singleton
// copied from "Game/PlayServicesController"; every answer of the service is
// ignored but the sign-in's. The run report's "achievements" section lists what
// the service holds as unlocked and the last score reported.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Scripts/Services/UserPlayServicesRecord.h"

class PlayServicesController : public engine::Component {
public:
    static constexpr const char* kResourcePath = "Game/PlayServicesController";

    static bool loged;  // not consulted
    static bool loginSuccess;
    static engine::Handle<PlayServicesController> _instance;
    static std::vector<UserPlayServicesRecord> top10PlayServices;  // never filled
    // The last score reported this run; -1 before the first.
    static std::int64_t lastScore;

    static PlayServicesController* instance();

    void SignIn();
    void UnlockAchievement(const std::string& achievementId);
    void IncrementAchievement(const std::string& achievementId, int stepsToIncrement);
    void AddScoreToLeaderboard(const std::string& leaderboardId, std::int64_t score);
    void AddLeaderBoardScore(const std::string& id, int score);
    void ShowLeaderBoardUI();
    void ShowAchievementsUI();

    void Awake() override;
    void OnDestroy() override;

private:
    void AddReportSection();
};
