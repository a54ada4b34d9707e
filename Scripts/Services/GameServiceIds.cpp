/*
 * Overlays the settings file on the identifiers the struct is built with. Get does this once and
 * hands out the same object from then on; Read replaces a value only when the file holds a usable
 * one, so a partly wrong file still yields a complete set.
 */
#include "Scripts/Services/GameServiceIds.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"

const GameServiceIds& GameServiceIds::Get() {
    // The result of Read is not needed here: after a failure the object still holds its defaults.
    static const GameServiceIds ids = [] {
        GameServiceIds read;
        read.Read(engine::ResourceStore::AssetFile(kSettingsFile));
        return read;
    }();
    return ids;
}

bool GameServiceIds::Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error(file + ": cannot read the games-service identifiers; the shipped ones stand");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text gives a discarded value, which is_object()
    // rejects below just as it rejects a valid array or number.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Error(file + ": not a JSON object; the shipped games-service identifiers stand");
        return false;
    }
    bool ok = true;
    auto take = [&](const char* key, std::string& value) {
        auto it = doc.find(key);
        // An absent key is no error and leaves ok as it is.
        if (it == doc.end()) return;
        if (it->is_string() && !it->get<std::string>().empty())
            value = it->get<std::string>();
        else {
            // A bad value makes Read return false, yet the keys after it are still taken.
            engine::Log::Error(file + ": '" + key + "' must be a non-empty text");
            ok = false;
        }
    };
    take("leaderboard_quellinos", leaderboard_quellinos);
    take("leaderboardTitle", leaderboardTitle);
    take("achievement_el_gigante", achievement_el_gigante);
    take("achievement_quellinos_al_ataque", achievement_quellinos_al_ataque);
    take("achievement_manitas_de_fuego", achievement_manitas_de_fuego);
    take("achievement_increible_habilidad", achievement_increible_habilidad);
    if (auto t = doc.find("titles"); t != doc.end()) {
        // A list of another length is refused whole, because its places could not be matched to
        // the achievements.
        if (!t->is_array() || t->size() != 4) {
            engine::Log::Error(file + ": 'titles' must list four texts, in achievement order");
            ok = false;
        } else {
            for (std::size_t i = 0; i < 4; ++i)
                if ((*t)[i].is_string()) titles[i] = (*t)[i].get<std::string>();
        }
    }
    return ok;
}
