/*
 * Records achievements and leaderboard scores in a JSON file and puts a service with delayed
 * answers in front of them. The local provider holds the record in memory, loads it once when
 * constructed and rewrites the whole file after each accepted change. The service passes a request
 * to its provider at once, but queues the answer, and Animate runs the queue on the frame loop.
 * Overlays are the exception: they are built as text straight away and replace whichever one was
 * there.
 */
#include "Engine/Services/GamesService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Engine/Services/Application.h"

namespace engine {

namespace fs = std::filesystem;

// --- the local provider ---------------------------------------------------------

LocalGamesProvider::LocalGamesProvider(std::string directory)
    : directory_(std::move(directory)), file_((fs::path(directory_) / kFileName).string()) {
    Load();
}

// Takes what it can from the record: a field that is absent or of the wrong type leaves its
// default, and a bad entry does not stop the rest. No definitions exist yet at this point, so step
// totals are applied later, by DefineAchievement.
void LocalGamesProvider::Load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;  // nothing recorded yet
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        // Keep the broken file for a look later, and start again rather than lose every future score.
        std::error_code ec;
        fs::rename(file_, file_ + ".bad", ec);
        Log::Error("games service: " + file_ + " is not a valid record; starting empty" +
                   (ec ? " (could not set it aside: " + ec.message() + ")" : ", kept as " + file_ + ".bad"));
        return;
    }
    if (auto p = doc.find("player"); p != doc.end() && p->is_string()) player_ = p->get<std::string>();
    if (auto a = doc.find("achievements"); a != doc.end() && a->is_object()) {
        for (const auto& [id, v] : a->items()) {
            if (!v.is_object()) {
                Log::Error("games service: " + file_ + ": achievement '" + id + "' is not an object; ignored");
                continue;
            }
            Progress p;
            if (auto s = v.find("steps"); s != v.end() && s->is_number_integer()) p.steps = std::max(0, s->get<int>());
            if (auto u = v.find("unlocked"); u != v.end() && u->is_boolean()) p.unlocked = u->get<bool>();
            progress_[id] = p;
        }
    }
    if (auto l = doc.find("leaderboards"); l != doc.end() && l->is_object()) {
        for (const auto& [id, v] : l->items()) {
            std::vector<std::int64_t> list;
            if (v.is_array())
                for (const auto& s : v)
                    if (s.is_number_integer()) list.push_back(s.get<std::int64_t>());
            // Entries that are not integers were skipped above, so a shorter list gives them away:
            // [50, "x", 70] yields two scores out of three, is logged, and keeps 70 and 50.
            if (list.size() != v.size())
                Log::Error("games service: " + file_ + ": leaderboard '" + id + "' holds entries that are not scores");
            // Sorting through reverse iterators leaves the highest score first, which bestScore,
            // ReportScore and the cut below rely on.
            std::sort(list.rbegin(), list.rend());
            if (list.size() > kScoresKept) list.resize(kScoresKept);
            scores_[id] = std::move(list);
        }
    }
}

bool LocalGamesProvider::Save() const {
    // The document is built from memory alone, so anything Load ignored in the old file is gone
    // after the next save.
    nlohmann::json doc = {
        {"player", player_}, {"achievements", nlohmann::json::object()}, {"leaderboards", nlohmann::json::object()}};
    for (const auto& [id, p] : progress_) doc["achievements"][id] = {{"steps", p.steps}, {"unlocked", p.unlocked}};
    for (const auto& [id, list] : scores_) doc["leaderboards"][id] = list;
    std::error_code ec;
    // The result is not checked here: if the directory is missing, opening the temporary file
    // fails and is reported below.
    fs::create_directories(directory_, ec);
    // Written beside and renamed over, so a crash mid-write never leaves half a record.
    const std::string temp = file_ + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        if (!out) {
            Log::Error("games service: cannot write " + temp);
            return false;
        }
    }
    fs::rename(temp, file_, ec);
    if (ec) {
        Log::Error("games service: cannot replace " + file_ + ": " + ec.message());
        return false;
    }
    return true;
}

// Refuses only an empty id; one that was never defined is accepted and recorded like any other.
bool LocalGamesProvider::Known(const std::string& id, const char* what) const {
    if (!id.empty()) return true;
    Log::Error(std::string("games service: an empty ") + what + " id");
    return false;
}

// Caps the steps at the defined total and unlocks on reaching it: 12 steps of 10 become 10,
// unlocked. Without a definition, or with a total of 0, steps alone never unlock anything. It does
// not lock an achievement again, even if a later definition raises the total.
void LocalGamesProvider::Settle(const std::string& id, Progress& p) const {
    auto d = definitions_.find(id);
    if (d != definitions_.end() && d->second.totalSteps > 0 && p.steps >= d->second.totalSteps) {
        p.steps = d->second.totalSteps;
        p.unlocked = true;
    }
}

void LocalGamesProvider::DefineAchievement(const std::string& id, std::string title, int totalSteps) {
    definitions_[id] = Definition{std::move(title), std::max(0, totalSteps)};
    // Progress loaded before the definition was known may already meet the total. The change stays
    // in memory until the next save.
    if (auto p = progress_.find(id); p != progress_.end()) Settle(id, p->second);
}

bool LocalGamesProvider::SignIn(std::string& playerName) {
    playerName = player_;
    return true;  // the local player is always there
}

bool LocalGamesProvider::SetAchievementSteps(const std::string& id, int steps) {
    if (!Known(id, "achievement")) return false;
    Progress& p = progress_[id];
    // After 7 steps, a call with 3 leaves 7, and a negative count is taken as 0.
    p.steps = std::max(p.steps, std::max(0, steps));  // progress never goes back
    Settle(id, p);
    return Save();
}

bool LocalGamesProvider::IncrementAchievement(const std::string& id, int steps) {
    if (!Known(id, "achievement")) return false;
    // Refused before progress_ is indexed, so a bad call does not create an empty entry.
    if (steps < 0) {
        Log::Error("games service: achievement '" + id + "' incremented by a negative count");
        return false;
    }
    Progress& p = progress_[id];
    p.steps += steps;
    Settle(id, p);
    return Save();
}

bool LocalGamesProvider::UnlockAchievement(const std::string& id) {
    if (!Known(id, "achievement")) return false;
    Progress& p = progress_[id];
    p.unlocked = true;
    // Brings the steps up to the total, so an achievement unlocked directly does not look half
    // done. An undefined one keeps the steps it has.
    if (auto d = definitions_.find(id); d != definitions_.end()) p.steps = std::max(p.steps, d->second.totalSteps);
    return Save();
}

std::optional<AchievementState> LocalGamesProvider::achievement(const std::string& id) const {
    // Searches the merged list, so an id that is defined but has no progress is still found, with
    // 0 steps. An id in neither place gives nullopt.
    for (auto& a : achievements())
        if (a.id == id) return a;
    return std::nullopt;
}

std::vector<AchievementState> LocalGamesProvider::achievements() const {
    // Defined ones (progress or not), then any others the record holds.
    std::vector<AchievementState> out;
    for (const auto& [id, d] : definitions_) {
        AchievementState a{id, d.title.empty() ? id : d.title, 0, d.totalSteps, false};
        if (auto p = progress_.find(id); p != progress_.end()) {
            a.steps = p->second.steps;
            a.unlocked = p->second.unlocked;
        }
        out.push_back(a);
    }
    // These have no definition to draw on, so the id stands in as title and the total is 0.
    for (const auto& [id, p] : progress_)
        if (!definitions_.count(id)) out.push_back({id, id, p.steps, 0, p.unlocked});
    return out;
}

bool LocalGamesProvider::ReportScore(const std::string& leaderboard, std::int64_t score) {
    if (!Known(leaderboard, "leaderboard")) return false;
    auto& list = scores_[leaderboard];
    // The list runs from high to low, and upper_bound lands after equal scores, so an earlier one
    // keeps its better rank: 50 added to 70, 50, 20 goes third.
    list.insert(std::upper_bound(list.begin(), list.end(), score, std::greater<>()), score);
    // On a full board a score below all the others is inserted and cut again here; the call still
    // reports whether the save worked.
    if (list.size() > kScoresKept) list.resize(kScoresKept);
    return Save();
}

std::optional<std::int64_t> LocalGamesProvider::bestScore(const std::string& leaderboard) const {
    auto it = scores_.find(leaderboard);
    if (it == scores_.end() || it->second.empty()) return std::nullopt;
    return it->second.front();
}

std::vector<ScoreEntry> LocalGamesProvider::LoadScores(const std::string& leaderboard, int maxRows) const {
    std::vector<ScoreEntry> out;
    auto it = scores_.find(leaderboard);
    if (it == scores_.end()) return out;
    // A maxRows of 0 or less gives no rows. Ranks are positions counted from 1, so equal scores
    // get different ranks, and each row carries the current player's name.
    for (std::size_t i = 0; i < it->second.size() && static_cast<int>(i) < maxRows; ++i)
        out.push_back({static_cast<int>(i) + 1, player_, it->second[i]});
    return out;
}

std::vector<std::string> LocalGamesProvider::leaderboards() const {
    std::vector<std::string> out;
    for (const auto& [id, title] : leaderboardTitles_) out.push_back(id);
    // Boards that have scores but were never defined follow the defined ones, without repeating an
    // id.
    for (const auto& [id, list] : scores_)
        if (!leaderboardTitles_.count(id)) out.push_back(id);
    return out;
}

void LocalGamesProvider::DefineLeaderboard(const std::string& id, std::string title) {
    leaderboardTitles_[id] = std::move(title);
}

std::string LocalGamesProvider::leaderboardTitle(const std::string& id) const {
    auto it = leaderboardTitles_.find(id);
    return it == leaderboardTitles_.end() || it->second.empty() ? id : it->second;
}

// --- the service ------------------------------------------------------------------

GamesService::GamesService(World& world) : world_(world) {}

// The local provider is made on first use, so setting another one beforehand avoids creating the
// data directory and reading the record. After SetProvider with null, the next call builds a local
// one again.
GamesProvider& GamesService::provider() {
    if (!provider_)
        provider_ = std::make_unique<LocalGamesProvider>(world_.GetSystem<Application>().persistentDataPath());
    return *provider_;
}

void GamesService::SetProvider(std::unique_ptr<GamesProvider> provider) { provider_ = std::move(provider); }

LocalGamesProvider& GamesService::UseLocalDirectory(std::string directory) {
    auto local = std::make_unique<LocalGamesProvider>(std::move(directory));
    // The reference is taken before ownership moves; the object stays where it is on the heap, so
    // the reference holds until the provider is replaced.
    LocalGamesProvider& ref = *local;
    provider_ = std::move(local);
    return ref;
}

// The provider has already done the work when this is called; only the news of it waits for
// Animate. Without a handler nothing is queued.
void GamesService::Answer(Done done, bool ok) {
    if (done) answers_.push_back([done = std::move(done), ok] { done(ok); });
}

void GamesService::SignIn(Done done) {
    std::string name;
    const bool ok = provider().SignIn(name);
    // Queued even without a handler, because the signed-in state and the name change when the
    // answer is delivered, not when SignIn returns. A failed sign-in keeps the previous name.
    answers_.push_back([this, ok, name = std::move(name), done = std::move(done)] {
        signedIn_ = ok;
        if (ok) playerName_ = name;
        if (done) done(ok);
    });
}

void GamesService::UnlockAchievement(const std::string& id, Done done) {
    Answer(std::move(done), provider().UnlockAchievement(id));
}

void GamesService::IncrementAchievement(const std::string& id, int steps, Done done) {
    Answer(std::move(done), provider().IncrementAchievement(id, steps));
}

void GamesService::SetAchievementSteps(const std::string& id, int steps, Done done) {
    Answer(std::move(done), provider().SetAchievementSteps(id, steps));
}

void GamesService::ReportScore(const std::string& leaderboard, std::int64_t score, Done done) {
    Answer(std::move(done), provider().ReportScore(leaderboard, score));
}

void GamesService::LoadScores(const std::string& leaderboard, int maxRows, ScoresLoaded loaded) {
    // The rows are copied now, so a score reported before the answer arrives is not among them.
    auto rows = provider().LoadScores(leaderboard, maxRows);
    if (loaded) answers_.push_back([loaded = std::move(loaded), rows = std::move(rows)] { loaded(rows); });
}

void GamesService::ShowLeaderboard(const std::string& leaderboard) {
    Overlay o{true, "Leaderboards", {}};
    // An empty id asks for every board the provider lists; otherwise just the named one is shown,
    // even if it has no scores.
    std::vector<std::string> boards = leaderboard.empty() ? provider().leaderboards() : std::vector{leaderboard};
    for (const std::string& id : boards) {
        o.lines.push_back(provider().leaderboardTitle(id));
        auto rows = provider().LoadScores(id, LocalGamesProvider::kScoresKept);
        if (rows.empty()) o.lines.push_back("  No scores yet");
        for (const ScoreEntry& r : rows)
            o.lines.push_back("  " + std::to_string(r.rank) + ". " + r.player + "  " + std::to_string(r.score));
    }
    if (boards.empty()) o.lines.push_back("No scores yet");
    overlay_ = std::move(o);
}

void GamesService::ShowAchievements() {
    Overlay o{true, "Achievements", {}};
    for (const AchievementState& a : provider().achievements()) {
        // Unlocked wins over the count; otherwise 3 steps of 10 read "3/10", and an achievement
        // without a total reads "locked".
        std::string state = a.unlocked         ? "unlocked"
                            : a.totalSteps > 0 ? std::to_string(a.steps) + "/" + std::to_string(a.totalSteps)
                                               : "locked";
        o.lines.push_back(a.title + "  " + state);
    }
    if (o.lines.empty()) o.lines.push_back("No achievements yet");
    overlay_ = std::move(o);
}

void GamesService::Animate(World&, float) {
    // Answers may ask for more; those wait for the next frame.
    auto due = std::move(answers_);
    // Empties the moved-from vector before the handlers run, as they may push new answers into it
    // while the loop walks the separate list in the order of asking.
    answers_.clear();
    for (auto& answer : due) answer();
}

}  // namespace engine
