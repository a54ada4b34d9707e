#pragma once
// The games service: sign-in, achievements, leaderboards and the service's
// own screens. The game talks to GamesService (one per world); behind it sits
// a provider. The one we ship is local: progress and scores in
// "games-service.json" in the persistent-data directory.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/World.h"

namespace engine {

struct AchievementState {
    std::string id;
    std::string title;  // the id when none was given
    int steps = 0;
    int totalSteps = 0;  // 0: not incremental, only unlocked outright
    bool unlocked = false;
};

struct ScoreEntry {
    int rank = 0;  // from 1
    std::string player;
    std::int64_t score = 0;
};

// What a provider must do. Calls answer at once; GamesService hands the answers
// to the game on the frame loop, as an online service would.
class GamesProvider {
public:
    virtual ~GamesProvider() = default;
    virtual bool SignIn(std::string& playerName) = 0;
    // Raises an incremental achievement to at least `steps`; progress never goes back.
    virtual bool SetAchievementSteps(const std::string& id, int steps) = 0;
    virtual bool IncrementAchievement(const std::string& id, int steps) = 0;
    virtual bool UnlockAchievement(const std::string& id) = 0;
    virtual std::vector<AchievementState> achievements() const = 0;
    virtual bool ReportScore(const std::string& leaderboard, std::int64_t score) = 0;
    // Best first, at most `maxRows`.
    virtual std::vector<ScoreEntry> LoadScores(const std::string& leaderboard, int maxRows) const = 0;
    virtual std::vector<std::string> leaderboards() const = 0;
    // What the leaderboard screen calls a board; its id unless the provider knows better.
    virtual std::string leaderboardTitle(const std::string& id) const { return id; }
};

// The local provider: the one player of this machine, kept in a JSON file.
class LocalGamesProvider final : public GamesProvider {
public:
    static constexpr const char* kFileName = "games-service.json";
    static constexpr int kScoresKept = 10;  // per leaderboard

    // Reads <directory>/games-service.json; a missing file is an empty record, a
    // broken one is logged, set aside as games-service.json.bad and treated as empty.
    explicit LocalGamesProvider(std::string directory);

    // Names an achievement and, for an incremental one, its steps to unlock.
    void DefineAchievement(const std::string& id, std::string title, int totalSteps = 0);
    // Names a leaderboard; a named one is listed even before its first score.
    void DefineLeaderboard(const std::string& id, std::string title);
    std::optional<std::int64_t> bestScore(const std::string& leaderboard) const;
    std::optional<AchievementState> achievement(const std::string& id) const;
    const std::string& file() const { return file_; }

    bool SignIn(std::string& playerName) override;
    bool SetAchievementSteps(const std::string& id, int steps) override;
    bool IncrementAchievement(const std::string& id, int steps) override;
    bool UnlockAchievement(const std::string& id) override;
    std::vector<AchievementState> achievements() const override;
    bool ReportScore(const std::string& leaderboard, std::int64_t score) override;
    std::vector<ScoreEntry> LoadScores(const std::string& leaderboard, int maxRows) const override;
    std::vector<std::string> leaderboards() const override;
    std::string leaderboardTitle(const std::string& id) const override;

private:
    struct Progress {
        int steps = 0;
        bool unlocked = false;
    };
    struct Definition {
        std::string title;
        int totalSteps = 0;
    };
    void Load();
    bool Save() const;
    bool Known(const std::string& id, const char* what) const;
    void Settle(const std::string& id, Progress& p) const;  // unlocks an incremental achievement at its total

    std::string directory_, file_;
    std::string player_ = "Local player";
    std::map<std::string, Progress> progress_;
    std::map<std::string, Definition> definitions_;
    std::map<std::string, std::string> leaderboardTitles_;
    std::map<std::string, std::vector<std::int64_t>> scores_;  // best first
};

class GamesService final : public System {
public:
    using Done = std::function<void(bool ok)>;
    using ScoresLoaded = std::function<void(const std::vector<ScoreEntry>&)>;

    explicit GamesService(World& world);

    // The provider; a LocalGamesProvider in the Application's persistent-data directory unless set.
    GamesProvider& provider();
    void SetProvider(std::unique_ptr<GamesProvider> provider);
    // Shorthand: a local provider in `directory`.
    LocalGamesProvider& UseLocalDirectory(std::string directory);

    // Every answer below arrives on the frame loop, never inside the call.
    void SignIn(Done done = {});
    bool signedIn() const { return signedIn_; }
    const std::string& playerName() const { return playerName_; }
    void UnlockAchievement(const std::string& id, Done done = {});
    void IncrementAchievement(const std::string& id, int steps, Done done = {});
    void SetAchievementSteps(const std::string& id, int steps, Done done = {});
    void ReportScore(const std::string& leaderboard, std::int64_t score, Done done = {});
    void LoadScores(const std::string& leaderboard, int maxRows, ScoresLoaded loaded);

    // The service's own screens, drawn by the UI over the game until closed.
    struct Overlay {
        bool visible = false;
        std::string title;
        std::vector<std::string> lines;
    };
    // Every leaderboard, or only `leaderboard` when given.
    void ShowLeaderboard(const std::string& leaderboard = "");
    void ShowAchievements();
    void Close() { overlay_ = Overlay{}; }
    const Overlay& overlay() const { return overlay_; }

    void Animate(World& world, float dt) override;  // delivers the answers

private:
    void Answer(Done done, bool ok);

    World& world_;
    std::unique_ptr<GamesProvider> provider_;
    std::vector<std::function<void()>> answers_;
    bool signedIn_ = false;
    std::string playerName_;
    Overlay overlay_;
};

}  // namespace engine
