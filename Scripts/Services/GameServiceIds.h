#pragma once
// The games service's identifiers of our one leaderboard and four achievements,
// and the titles its screens show. They are configuration, read once from
// "Settings/GamesService.json"; a missing or broken file is reported and the
// shipped values stand.
#include <string>

struct GameServiceIds {
    std::string leaderboard_quellinos = "CgkIxsDv4ZAXEAIQAQ";
    std::string achievement_el_gigante = "CgkIxsDv4ZAXEAIQAg";
    std::string achievement_quellinos_al_ataque = "CgkIxsDv4ZAXEAIQAw";
    std::string achievement_manitas_de_fuego = "CgkIxsDv4ZAXEAIQBA";
    std::string achievement_increible_habilidad = "CgkIxsDv4ZAXEAIQBQ";
    std::string leaderboardTitle = "Quellinos";
    // What the achievements screen calls each one, in AchievementId order.
    std::string titles[4] = {"The Giant", "Quellinos, Attack!", "Hands of Fire", "Incredible Skill"};

    static constexpr const char* kSettingsFile = "Settings/GamesService.json";
    // The values of the settings file, read on first use.
    static const GameServiceIds& Get();
    // Reads `file`; what it lacks keeps the shipped value. False (logged) when it cannot be read.
    bool Read(const std::string& file);
};
