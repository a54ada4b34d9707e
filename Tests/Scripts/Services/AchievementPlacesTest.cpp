// Where the campaign hands out its four achievements: each banner stands on the
// road of the floor that earns it, and a player meets each once in the tower.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "Scripts/Services/GameServiceIds.h"
#include "Scripts/Services/PlayServicesController.h"
#include "Tests/BundledFloors.h"
#include "Tests/RoadRun.h"

namespace fs = std::filesystem;

namespace {

struct Banner {
    std::string achievement;  // the name of its id in the service's settings
    bool behindTheBoss;       // shown only once the floor's boss has fallen
};

// Every achievement banner of a floor file, found at any depth of its objects.
void CollectBanners(const nlohmann::json& object, bool underReveal, std::vector<Banner>& out) {
    bool reveal = underReveal;
    for (const auto& c : object.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "BossDefeatReveal") reveal = true;
    if (object.value("template", "") == "Mechanisms/AchievementTrigger") {
        std::string id = "achievement_el_gigante";  // the template's own
        const auto overrides = object.value("overrides", nlohmann::json::object());
        if (overrides.contains("") && overrides[""].contains("AchievementUnlocker"))
            id = overrides[""]["AchievementUnlocker"].value("unlockAchievement", id);
        out.push_back({id, reveal});
    }
    for (const auto& child : object.value("children", nlohmann::json::array())) CollectBanners(child, reveal, out);
}

}  // namespace

TEST(AchievementPlaces, EachAchievementHasOneBannerOnTheFloorThatEarnsIt) {
    std::map<std::string, std::vector<std::string>> found;  // achievement -> where
    bool giantBehindItsBoss = false;
    for (int floor : BundledFloorNumbers()) {
        const std::string name = "Floor" + std::to_string(floor);
        std::ifstream in(fs::path(FLOORBOUND_SOURCE_DIR) / "Assets" / "Scenes" / (name + ".json"));
        const nlohmann::json scene = nlohmann::json::parse(in);
        std::vector<Banner> banners;
        for (const auto& o : scene["objects"]) CollectBanners(o, false, banners);
        for (const Banner& b : banners) {
            found[b.achievement].push_back(name);
            if (b.achievement == "achievement_el_gigante") giantBehindItsBoss = b.behindTheBoss;
        }
    }
    const std::map<std::string, std::vector<std::string>> expected = {
        {"achievement_quellinos_al_ataque", {"Floor2"}},  // the first enemies beaten
        {"achievement_increible_habilidad", {"Floor6"}},  // the top of the climb
        {"achievement_manitas_de_fuego", {"Floor8"}},     // across the lava lake
        {"achievement_el_gigante", {"Floor15"}},          // the heavy armour felled
    };
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(giantBehindItsBoss) << "The Giant is earned by beating the heavy armour, not by walking past it";
}

class AchievementRoads : public RoadTest {};

TEST_F(AchievementRoads, TheRoadOfEachFloorUnlocksItsAchievement) {
    const GameServiceIds& ids = GameServiceIds::Get();
    const struct {
        const char* road;
        const std::string& achievement;
    } cases[] = {
        {"campaign/Floor2", ids.achievement_quellinos_al_ataque},
        {"climb", ids.achievement_increible_habilidad},
        {"hazards", ids.achievement_manitas_de_fuego},
        {"boss-heavy-armor", ids.achievement_el_gigante},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        PlayServicesController::lastScore = -1;
        // Each road on a save of its own, as a fresh game.
        const nlohmann::json r = Run(RoadOptions(c.road, {}, c.road, "report"));
        ASSERT_TRUE(r.contains("achievements"));
        EXPECT_EQ(r["achievements"]["unlocked"], nlohmann::json::array({c.achievement}));
        EXPECT_EQ(r["achievements"]["lastScore"], 5);
    }
    PlayServicesController::lastScore = -1;
}
