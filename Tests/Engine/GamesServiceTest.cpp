// The local games service: answers on the frame loop, achievements, scores,
// its record surviving a restart, a broken record, and its own screens.
#include <gtest/gtest.h>

#include "Tests/TempPath.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Services/Application.h"
#include "Engine/Services/GamesService.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Returns a path with nothing left at it from an earlier run. It only removes, so the folder need
// not exist afterwards: the broken-record test creates it by hand, and the others leave that to
// the service. A test that needs the same folder twice must keep the returned path, since a second
// call with the same name wipes it.
fs::path FreshDir(const std::string& name) {
    fs::path p = TestTempPath("floorbound_games_" + name);
    fs::remove_all(p);
    return p;
}

// Binary mode keeps line endings as they are on disk, so the result can be compared byte for byte
// with what was written.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Swaps the log sink for its own lifetime and keeps the text of error lines. The sink holds
// `this`, so an instance has to stay where it was built.
struct ErrorLines {
    std::vector<std::string> lines;
    // Declared after `lines`, because the sink can be called as soon as it is set and the list
    // must exist by then.
    Log::Sink previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) lines.emplace_back(text);
    });
    ~ErrorLines() { Log::SetSink(previous); }
};

// A world whose persistent data lives in `dir`.
struct Game {
    // Member initializers run before this body, so the games service has already been fetched when
    // the path is set. The tests therefore rely on the service taking up the path later than that.
    explicit Game(const fs::path& dir) { world.GetSystem<Application>().SetPersistentDataPath(dir.string()); }
    World world;
    GamesService& games = world.GetSystem<GamesService>();
};

// Drops all but the scores and keeps their order, so a test can check the ranking with one
// comparison.
std::vector<std::int64_t> Scores(const std::vector<ScoreEntry>& rows) {
    std::vector<std::int64_t> out;
    for (const auto& r : rows) out.push_back(r.score);
    return out;
}

}  // namespace

// Requests are queued in one frame and their answers checked as one ordered list. ReportScore
// passes no callback here, so five calls give four answers; "rows 1" shows that the score was
// counted before the load behind it.
TEST(GamesService, AnswersComeOnTheFrameLoop) {
    Game game(FreshDir("answers"));
    ErrorLines errors;
    std::vector<std::string> heard;
    game.games.SignIn([&](bool ok) { heard.push_back(ok ? "signed in" : "no sign-in"); });
    game.games.UnlockAchievement("achievement_a", [&](bool ok) { heard.push_back(ok ? "unlocked" : "refused"); });
    game.games.UnlockAchievement("", [&](bool ok) { heard.push_back(ok ? "unlocked" : "refused"); });
    game.games.ReportScore("board", 5);
    game.games.LoadScores("board", 10, [&](const std::vector<ScoreEntry>& rows) {
        heard.push_back("rows " + std::to_string(rows.size()));
    });
    EXPECT_TRUE(heard.empty()) << "nothing answers inside the call";
    EXPECT_FALSE(game.games.signedIn());

    game.world.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"signed in", "unlocked", "refused", "rows 1"}));
    EXPECT_TRUE(game.games.signedIn());
    EXPECT_EQ(game.games.playerName(), "Local player");
    EXPECT_EQ(errors.lines.size(), 1u) << "the empty id";
    game.world.Step();
    EXPECT_EQ(heard.size(), 4u) << "each answer comes once";
}

// Works on the provider directly, without a World, so results come back from the calls themselves.
TEST(GamesService, AchievementProgress) {
    const fs::path dir = FreshDir("progress");
    LocalGamesProvider local(dir.string());
    local.DefineAchievement("builder", "Builder", 5);
    local.DefineAchievement("giant", "The Giant");

    EXPECT_TRUE(local.IncrementAchievement("builder", 3));
    // Setting a lower count is accepted but changes nothing: the call returns true and the steps
    // stay at 3.
    EXPECT_TRUE(local.SetAchievementSteps("builder", 2));
    auto b = local.achievement("builder");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->steps, 3) << "progress never goes back";
    EXPECT_FALSE(b->unlocked);
    // A negative step is refused, unlike the lower count above, which returned true.
    EXPECT_FALSE(local.IncrementAchievement("builder", -1));
    // 3 + 4 would be 7, but the count stops at the total of 5.
    EXPECT_TRUE(local.IncrementAchievement("builder", 4));
    b = local.achievement("builder");
    EXPECT_EQ(b->steps, 5);
    EXPECT_TRUE(b->unlocked) << "reaching the total unlocks it";

    EXPECT_FALSE(local.achievement("giant")->unlocked);
    EXPECT_TRUE(local.UnlockAchievement("giant"));
    EXPECT_TRUE(local.achievement("giant")->unlocked);
    EXPECT_TRUE(local.UnlockAchievement("secret")) << "ids the game never described are kept too";
    // The two defined achievements plus "secret", which came into being when it was unlocked.
    EXPECT_EQ(local.achievements().size(), 3u);
}

TEST(GamesService, RecordSurvivesARestart) {
    const fs::path dir = FreshDir("restart");
    {
        // The inner scope destroys the first world before the second is built, so whatever the
        // second one knows must come from the file.
        Game game(dir);
        game.games.UnlockAchievement("achievement_el_gigante");
        game.games.IncrementAchievement("achievement_steps", 2);
        for (std::int64_t s : {5, 150, 90, 5}) game.games.ReportScore("leaderboard_main", s);
        game.world.Step();
    }
    ASSERT_TRUE(fs::exists(dir / "games-service.json"));

    Game game(dir);
    // `provider()` gives the general interface; the cast also proves that the local provider is
    // the one in use when nothing else was chosen.
    auto* local = dynamic_cast<LocalGamesProvider*>(&game.games.provider());
    ASSERT_TRUE(local);
    EXPECT_TRUE(local->achievement("achievement_el_gigante")->unlocked);
    EXPECT_EQ(local->achievement("achievement_steps")->steps, 2);
    EXPECT_EQ(local->bestScore("leaderboard_main"), 150);
    // A board without scores gives an empty optional, not a score of 0.
    EXPECT_FALSE(local->bestScore("other"));
    EXPECT_EQ(Scores(local->LoadScores("leaderboard_main", 3)), (std::vector<std::int64_t>{150, 90, 5}));

    // A small list: the best ten.
    for (int s = 1; s <= 12; ++s) game.games.ReportScore("leaderboard_main", s * 100);
    // Asking for 99 still gives ten rows. Of the scores reported so far, 200, 150, 100, 90 and 5
    // fall below the tenth place, which is 300. No Step runs in between, so the reports must reach
    // the provider inside the call.
    EXPECT_EQ(Scores(local->LoadScores("leaderboard_main", 99)),
              (std::vector<std::int64_t>{1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300}));
}

TEST(GamesService, ABrokenRecordIsSetAsideAndTheServiceStartsEmpty) {
    const fs::path dir = FreshDir("broken");
    fs::create_directories(dir);
    const std::string broken = "{ \"leaderboards\": { \"board\": [5, ";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the provider opens it.
    std::ofstream(dir / "games-service.json") << broken;

    ErrorLines errors;
    // The record is read in the constructor, which is why the error can be checked on the next
    // line.
    LocalGamesProvider local(dir.string());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("games-service.json"), std::string::npos) << errors.lines[0];
    EXPECT_TRUE(local.leaderboards().empty());
    // The unreadable file is moved, not copied or rewritten: its bytes turn up under the .bad name
    // and the old name is free.
    EXPECT_EQ(Read(dir / "games-service.json.bad"), broken);
    EXPECT_FALSE(fs::exists(dir / "games-service.json"));

    EXPECT_TRUE(local.ReportScore("board", 7));
    // A second provider on the same folder sees the 7 while the first is still alive, so
    // ReportScore has to save before it returns.
    EXPECT_EQ(LocalGamesProvider(dir.string()).bestScore("board"), 7) << "a fresh record from then on";
    EXPECT_EQ(errors.lines.size(), 1u);

    // Wrong shapes inside a valid document are skipped, the rest kept.
    std::ofstream(dir / "games-service.json")
        << R"({"achievements": {"a": 3, "b": {"unlocked": true}}, "leaderboards": {"board": [1, "x", 9]}})";
    LocalGamesProvider odd(dir.string());
    // Two more errors on top of the first: "a" is a number instead of an object, and "x" is not a
    // score.
    EXPECT_EQ(errors.lines.size(), 3u);
    EXPECT_TRUE(odd.achievement("b")->unlocked);
    EXPECT_FALSE(odd.achievement("a"));
    // The file holds 1 before 9, so the rows are ranked on loading and not kept in file order.
    EXPECT_EQ(Scores(odd.LoadScores("board", 10)), (std::vector<std::int64_t>{9, 1}));
}

TEST(GamesService, OwnScreensListWhatIsKept) {
    Game game(FreshDir("screens"));
    // Replaces the provider with one that keeps its record in another folder; the returned
    // reference is the provider the screens below read.
    auto& local = game.games.UseLocalDirectory(FreshDir("screens_local").string());
    local.DefineAchievement("giant", "The Giant");
    local.DefineAchievement("builder", "Builder", 4);
    game.games.ShowAchievements();
    EXPECT_TRUE(game.games.overlay().visible);
    EXPECT_EQ(game.games.overlay().title, "Achievements");
    // The rows do not follow the order of definition. An achievement with several steps shows its
    // count, and one without shows locked or unlocked.
    EXPECT_EQ(game.games.overlay().lines, (std::vector<std::string>{"Builder  0/4", "The Giant  locked"}));

    game.games.UnlockAchievement("giant");
    game.games.IncrementAchievement("builder", 1);
    game.games.ShowAchievements();
    EXPECT_EQ(game.games.overlay().lines, (std::vector<std::string>{"Builder  1/4", "The Giant  unlocked"}));

    game.games.ShowLeaderboard();
    // With no board known at all there is one line without a heading. A board asked for by name,
    // as "speed" is below, gets its heading and an indented line instead.
    EXPECT_EQ(game.games.overlay().lines, std::vector<std::string>{"No scores yet"});
    game.games.ReportScore("floors", 5);
    game.games.ReportScore("floors", 20);
    game.games.ShowLeaderboard();
    EXPECT_EQ(game.games.overlay().title, "Leaderboards");
    EXPECT_EQ(game.games.overlay().lines,
              (std::vector<std::string>{"floors", "  1. Local player  20", "  2. Local player  5"}));
    game.games.ShowLeaderboard("speed");
    EXPECT_EQ(game.games.overlay().lines, (std::vector<std::string>{"speed", "  No scores yet"}));

    // Closing empties the lines as well as hiding the screen.
    game.games.Close();
    EXPECT_FALSE(game.games.overlay().visible);
    EXPECT_TRUE(game.games.overlay().lines.empty());
}

// A defined title replaces the id as heading. "other" was never defined, so its id stands in for
// the title.
TEST(GamesService, ANamedLeaderboardShowsItsTitleAndIsListedBeforeItsFirstScore) {
    Game game(FreshDir("titles"));
    auto& local = game.games.UseLocalDirectory(FreshDir("titles_local").string());
    local.DefineLeaderboard("CgkI0000000000000A", "Quellinos");
    game.games.ShowLeaderboard();
    // Defining a board is enough to list it, so the screen does not fall back to the single "No
    // scores yet" line.
    EXPECT_EQ(game.games.overlay().lines, (std::vector<std::string>{"Quellinos", "  No scores yet"}));
    game.games.ReportScore("CgkI0000000000000A", 5);
    game.games.ReportScore("other", 7);
    game.games.ShowLeaderboard();
    EXPECT_EQ(game.games.overlay().lines,
              (std::vector<std::string>{"Quellinos", "  1. Local player  5", "other", "  1. Local player  7"}));
    game.games.ShowLeaderboard("CgkI0000000000000A");
    EXPECT_EQ(game.games.overlay().lines, (std::vector<std::string>{"Quellinos", "  1. Local player  5"}));
}
