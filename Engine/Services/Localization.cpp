/*
 * Loads one language's JSON term table into memory and answers text lookups from it. Every lookup
 * first goes through Refresh, which compares the wanted language, the system's or the chosen one,
 * with the last one resolved and reads the disk only when they differ. Changing the folder forgets
 * the resolved language, so the next lookup reloads.
 */
#include "Engine/Services/Localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Render/SpriteAssets.h"
#include "Engine/Services/Application.h"

namespace engine {

namespace {
constexpr const char* kFallbackLanguage = "English";
}  // namespace

Localization::Localization(World& world) : world_(world) {}

void Localization::SetDirectory(std::string directory) {
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    // A lone "/" keeps its slash; otherwise trailing ones go, since TablePath adds its own.
    directory_ = std::move(directory);
    requested_.reset();  // reload from the new folder
}

std::string Localization::directory() const {
    return directory_.empty() ? SpriteAssets::assetsRoot() + "/Localization" : directory_;
}

std::string Localization::TablePath(const std::string& language) const {
    return directory() + "/" + language + ".json";
}

const std::string& Localization::language() {
    Refresh();
    return language_;
}

// Testing for the file first leaves the current choice untouched when there is no table. The final
// comparison catches a table that exists but cannot be opened, where Refresh may have landed on
// the fallback.
bool Localization::SetLanguage(const std::string& language) {
    if (!std::filesystem::exists(TablePath(language))) {
        Log::Error("localization: no term table for language '" + language + "' (" + TablePath(language) + ")");
        return false;
    }
    followSystem_ = false;
    chosen_ = language;
    Refresh();
    return language_ == language;
}

// Only flips the flag; the next lookup's Refresh does the switch.
void Localization::FollowSystemLanguage() { followSystem_ = true; }

std::vector<std::string> Localization::languages() const {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory(), ec))
        if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

void Localization::Refresh() {
    const std::string wanted = followSystem_ ? world_.GetSystem<Application>().systemLanguage() : chosen_;
    if (requested_ && *requested_ == wanted) return;
    // Holds the language wanted, not the one loaded, and is set before loading. If the system asks
    // for Finnish and only English has a table, this stays Finnish while language_ is English, so
    // later lookups don't retry the disk.
    requested_ = wanted;
    // Players whose system speaks a language we have no table for read the fallback.
    if (LoadTable(wanted, followSystem_)) return;
    if (wanted != kFallbackLanguage && LoadTable(kFallbackLanguage, false)) {
        Log::Info("localization: no table for '" + wanted + "', using " + kFallbackLanguage);
        return;
    }
    // Neither table could be read: drop the old terms, so text of the previous language doesn't
    // linger.
    terms_.clear();
    reported_.clear();
    language_ = wanted;
}

// Returns false only when the file cannot be opened, and then changes nothing. A malformed table
// still counts as loaded, so Refresh does not go on to the fallback.
bool Localization::LoadTable(const std::string& language, bool quietWhenMissing) {
    const std::string path = TablePath(language);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (!quietWhenMissing) Log::Error("localization: cannot read the term table " + path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::map<std::string, std::string, std::less<>> terms;
    try {
        const auto doc = nlohmann::json::parse(text.str());
        const auto it = doc.is_object() ? doc.find("terms") : doc.end();
        if (it == doc.end() || !it->is_object()) {
            Log::Error("localization: " + path + ": no \"terms\" object");
        } else {
            for (const auto& [id, value] : it->items()) {
                if (value.is_string())
                    terms[id] = value.get<std::string>();
                else
                    Log::Error("localization: " + path + ": term '" + id + "' is not a text");
            }
        }
    } catch (const nlohmann::json::exception& e) {
        // A broken table leaves the language with no terms: every lookup shows its id.
        Log::Error("localization: " + path + ": " + e.what());
    }
    terms_ = std::move(terms);
    // Terms missing from the new table are logged afresh.
    reported_.clear();
    language_ = language;
    return true;
}

std::optional<std::string> Localization::Find(std::string_view term) {
    Refresh();
    auto it = terms_.find(term);
    if (it == terms_.end()) return std::nullopt;
    return it->second;
}

std::string Localization::Translate(std::string_view term) {
    if (auto text = Find(term)) return *text;
    if (reported_.emplace(term).second)
        Log::Error("localization: no term '" + std::string(term) + "' in " + language_ + " (" + TablePath(language_) +
                   ")");
    return std::string(term);
}

std::vector<std::string> Localization::TermsOf(std::string_view category) {
    Refresh();
    std::string prefix(category);
    prefix += '/';
    std::vector<std::string> out;
    // Ids sharing a prefix are neighbours in the sorted map, so the walk stops at the first
    // mismatch. The slash in the prefix keeps "levelx001" from matching "levelx0010/cx01".
    for (auto it = terms_.lower_bound(prefix); it != terms_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace engine
