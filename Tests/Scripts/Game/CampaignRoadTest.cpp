// The campaign as a player walks it: the legs of "campaign.list" run one after
// another on one save, from New Game on the main menu onwards, each ending on
// the floor after its own. A broken leg is named with its floor and where the
// run stood when it ended. Around the middle the road has the gold for the
// cheapest dragon and buys it from a merchant; it flies with the hero from then
// on, and the four achievements are earned on their floors. A saved game from
// the middle, the dragon bought, continues from the menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/Instantiate.h"
#include "Engine/Services/GamesService.h"
#include "Engine/Services/Runner.h"
#include "Scripts/Services/GameServiceIds.h"
#include "Scripts/Store/DragonObject.h"
#include "Scripts/Store/DragonRepository.h"
#include "Tests/BundledFloors.h"
#include "Tests/RoadRun.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Leg {
    std::string road;
    std::vector<std::string> options;
};

std::vector<Leg> CampaignLegs() {
    std::ifstream in(std::string(FLOORBOUND_FIXTURES) + "/Road/campaign.list");
    std::vector<Leg> legs;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Leg leg;
        words >> leg.road;
        for (std::string w; words >> w;) leg.options.push_back(w);
        legs.push_back(leg);
    }
    return legs;
}

int FloorNumber(const std::string& scene) {
    return scene.rfind("Floor", 0) == 0 && scene.size() > 5 ? std::stoi(scene.substr(5)) : 0;
}

// The dragon the store shows first: the cheapest of the bundled catalogue.
struct Dragon {
    std::string name;
    int id = 0;
    int cost = 0;
};
Dragon CheapestDragon() {
    World world;
    Object* copy = Instantiate(world, TemplateRef("Store/DragonRepository"), {0, 0, 0});
    const DragonRepository* repository = copy ? copy->GetComponent<DragonRepository>() : nullptr;
    if (!repository || repository->GetDragons().empty()) return {};
    const DragonObject& first = *repository->GetDragons().front();
    return {DragonIdName(first.dragonId), static_cast<int>(first.dragonId), first.dragonCost};
}

// The frame at which a road closes the store (its first Cancel); 0 when it never does.
std::uint64_t StoreClosedFrame(const std::string& path) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::uint64_t frame = 0;
        std::string kind, name;
        if (words >> frame >> kind >> name && kind == "tap" && name == "Cancel") return frame;
    }
    return 0;
}

int Int(const nlohmann::json& value) { return value.is_string() ? std::stoi(value.get<std::string>()) : -1; }

class CampaignRoad : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("floorbound-campaign-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = dir / "data";
    const Dragon cheapest = CheapestDragon();
    // The leg in which the road bought its dragon (-1: none yet), the slot's gold before it,
    // and the run of that leg cut just after the store closed.
    int purchaseLeg = -1;
    int goldBeforePurchase = 0;
    nlohmann::json afterPurchase;

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run on the shared save (or on `dataDir`); its report.
    nlohmann::json Run(const std::string& road, const std::vector<std::string>& options, int index,
                       const fs::path& dataDir = {}) {
        // A fresh process each leg, as a player's: the advert counters start from nothing.
        ResetRunCounters();
        RunOptions o = RoadRunOptions(RoadScriptPath(road), options);
        o.language = "English";
        o.dataDir = (dataDir.empty() ? data : dataDir).string();
        o.reportFile = (dir / ("leg" + std::to_string(index) + ".json")).string();
        EXPECT_EQ(Runner(o).Run(), kRunOk) << road;
        return ReadRunReport(o.reportFile);
    }

    // Where a leg's run stood at its end, for the message of a broken leg.
    static std::string Where(const nlohmann::json& report) {
        std::ostringstream out;
        out << "frame " << report["frames"] << ", scene " << report["activeScene"] << ", state "
            << report["game"]["state"];
        if (report.contains("hero"))
            out << ", hero at " << report["hero"]["position"] << " with health " << report["hero"]["health"];
        return out.str();
    }

    // The leg just played bought the cheapest dragon: plays it again on the save it started
    // from, up to just after the store closed, for the gold and the dragon right then.
    void ReplayPurchase(const Leg& leg, int index, const fs::path& before) {
        purchaseLeg = index;
        const std::uint64_t closed = StoreClosedFrame(RoadScriptPath(leg.road));
        ASSERT_GT(closed, 0u) << leg.road << " bought a dragon without closing the store (no Cancel)";
        const fs::path cut = dir / "purchase";
        fs::remove_all(cut);
        fs::copy(before, cut, fs::copy_options::recursive);
        std::vector<std::string> options = leg.options;
        options.insert(options.end(), {"--frames", std::to_string(closed + 30)});
        afterPurchase = Run(leg.road, options, 98, cut);
    }

    // Plays legs [0, count) and checks each, or up to the leg that buys the dragon; the last
    // leg's report.
    nlohmann::json Play(const std::vector<Leg>& legs, std::size_t count, std::vector<std::string>& entered,
                        bool stopAtPurchase = false) {
        nlohmann::json report;
        int floor = 0;  // the floor the campaign has reached
        const fs::path before = dir / "before-leg";
        for (std::size_t i = 0; i < count; ++i) {
            const Leg& leg = legs[i];
            fs::remove_all(before);
            if (fs::exists(data)) fs::copy(data, before, fs::copy_options::recursive);
            const int gold = i > 0 ? Int(SavedValue(report, "HeroGold")) : 0;
            report = Run(leg.road, leg.options, static_cast<int>(i));
            const RunOptions o = RoadRunOptions(RoadScriptPath(leg.road), leg.options);
            const int start = FloorNumber(o.scene);
            if (i > 0) {
                EXPECT_EQ(start, floor) << leg.road << " starts on another floor than the last leg reached";
            }
            std::vector<std::string> scenes;
            for (const auto& arrival : report["game"]["scenesEntered"]) scenes.push_back(arrival["scene"]);
            entered.insert(entered.end(), scenes.begin(), scenes.end());
            const std::string label = leg.road + " (" + o.scene + ")";
            EXPECT_EQ(report["errorCount"], 0) << label;
            if (report.contains("hero")) {
                EXPECT_FALSE(report["hero"]["flags"]["playerIsDead"].get<bool>()) << label;
            }
            const bool last = FloorNumber(o.scene) == LastBundledFloor() && start != 0;
            if (last) {
                EXPECT_TRUE(report["game"]["winScreenShown"].get<bool>())
                    << label << ": no win screen; " << Where(report);
                EXPECT_TRUE(!scenes.empty() && scenes.back() == "MainScreen")
                    << label << " ends off the main menu: " << Where(report);
                floor = 0;
            } else {
                const int next = (start == 0 ? FloorNumber(scenes.empty() ? "" : scenes.back()) : start + 1);
                EXPECT_TRUE(!scenes.empty() && scenes.back() == "Floor" + std::to_string(next) && next > start)
                    << label << " does not reach the next floor: " << Where(report);
                if (::testing::Test::HasFailure()) return report;
                floor = next;
            }
            if (purchaseLeg < 0 && SavedValue(report, "Dragons+" + cheapest.name) == "true") {
                goldBeforePurchase = gold;
                ReplayPurchase(leg, static_cast<int>(i), before);
                if (stopAtPurchase) return report;
            } else if (purchaseLeg >= 0 && report.contains("hero")) {
                EXPECT_TRUE(report["dragon"]["companion"].is_object() &&
                            report["dragon"]["companion"]["dragonId"] == cheapest.name)
                    << label << ": the dragon bought on the road is not beside the hero; " << Where(report);
            }
        }
        return report;
    }
};

}  // namespace

TEST_F(CampaignRoad, FromNewGameFloorByFloorEachLegEndsOnTheNextFloorAndTheSaveCarriesTheRoad) {
    const std::vector<Leg> legs = CampaignLegs();
    ASSERT_GE(legs.size(), 2u);
    std::vector<std::string> entered;
    const nlohmann::json report = Play(legs, legs.size(), entered);
    ASSERT_FALSE(HasFailure());

    // Every floor entered once, in the chain's order (the first one twice: the road's
    // death on Floor1 restarts it), up to where the scripted campaign ends.
    std::vector<int> floors;
    for (const std::string& scene : entered)
        if (FloorNumber(scene) && (floors.empty() || floors.back() != FloorNumber(scene)))
            floors.push_back(FloorNumber(scene));
    ASSERT_FALSE(floors.empty());
    for (std::size_t i = 0; i < floors.size(); ++i) EXPECT_EQ(floors[i], static_cast<int>(i) + 1);
    EXPECT_EQ(floors.back(), LastBundledFloor()) << "the campaign is scripted to its last floor";
    EXPECT_EQ(entered.back(), "MainScreen") << "and from the win screen back to the menu";

    // The save holds what the road earned.
    EXPECT_EQ(report["save"]["currentSlot"], "Slot0");
    EXPECT_EQ(SavedValue(report, "DeathsNumber"), "1") << "the one fall into Floor1's pit";
    EXPECT_GT(std::stoi(SavedValue(report, "HeroGold").get<std::string>()), 0);
    EXPECT_GT(std::stoi(SavedValue(report, "ApplesNumber").get<std::string>()), 0);
    EXPECT_GE(std::stoi(SavedValue(report, "HeroLevel").get<std::string>()), 1);

    // Around the middle the road could afford the cheapest dragon and bought it from a
    // merchant: the price came out of the gold it brought, and the dragon is the current one.
    ASSERT_FALSE(cheapest.name.empty());
    ASSERT_GE(purchaseLeg, 0) << "the road never bought the " << cheapest.name << " (" << cheapest.cost << " gold)";
    const std::string bought = RoadRunOptions(RoadScriptPath(legs[purchaseLeg].road), legs[purchaseLeg].options).scene;
    EXPECT_GE(FloorNumber(bought), LastBundledFloor() / 3) << "bought on " << bought;
    EXPECT_LE(FloorNumber(bought), 2 * LastBundledFloor() / 3) << "bought on " << bought;
    EXPECT_GE(goldBeforePurchase, cheapest.cost);
    const nlohmann::json& shop = afterPurchase;
    EXPECT_EQ(shop["errorCount"], 0);
    EXPECT_EQ(Int(SavedValue(shop, "HeroGold")), goldBeforePurchase - cheapest.cost)
        << bought << ": the price is paid out of the gold the road brought to the merchant";
    ASSERT_TRUE(shop.contains("hero")) << bought << ": " << Where(shop);
    EXPECT_EQ(shop["hero"]["gold"], goldBeforePurchase - cheapest.cost) << "the hero's gold follows the slot";
    EXPECT_EQ(Int(SavedValue(shop, "CurrentDragon")), cheapest.id) << "selected after buying";
    EXPECT_TRUE(shop["dragon"]["companion"].is_object() && shop["dragon"]["companion"]["dragonId"] == cheapest.name)
        << bought << ": no companion after the store closed";
    // The slot at the end: that dragon, current and the only one owned.
    EXPECT_EQ(Int(SavedValue(report, "CurrentDragon")), cheapest.id);
    for (int id = kFirstDragon; id <= kLastDragon; ++id) {
        const std::string name = DragonIdName(static_cast<DragonId>(id));
        EXPECT_EQ(SavedValue(report, "Dragons+" + name), id == cheapest.id ? "true" : "false") << name;
    }
    // The four achievements, each on its floor of the road, are kept by the games service.
    const LocalGamesProvider service(data.string());
    const GameServiceIds& ids = GameServiceIds::Get();
    for (const std::string* id : {&ids.achievement_quellinos_al_ataque, &ids.achievement_increible_habilidad,
                                  &ids.achievement_manitas_de_fuego, &ids.achievement_el_gigante}) {
        const std::optional<AchievementState> a = service.achievement(*id);
        EXPECT_TRUE(a && a->unlocked) << *id << " not earned on the road";
    }
    // Play time: at least the in-play part of every leg, at most all their frames.
    double frames = 0;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        frames += ReadRunReport((dir / ("leg" + std::to_string(i) + ".json")).string())["frames"].get<double>();
    }
    const double played = std::stod(SavedValue(report, "TimePlaying").get<std::string>());
    EXPECT_GT(played, 0.4 * frames / 60.0);
    EXPECT_LE(played, frames / 60.0 + 1);
}

TEST_F(CampaignRoad, ASavedGameFromTheMiddleContinuesFromTheMenuWithItsProgressAndItsDragon) {
    const std::vector<Leg> legs = CampaignLegs();
    ASSERT_GE(legs.size(), 4u);
    std::vector<std::string> entered;
    // Up to the leg that buys the dragon, around the middle of the campaign.
    const nlohmann::json middle = Play(legs, legs.size(), entered, true);
    ASSERT_FALSE(HasFailure());
    ASSERT_GE(purchaseLeg, 0) << "the road never bought a dragon";
    ASSERT_LT(static_cast<std::size_t>(purchaseLeg) + 1, legs.size()) << "bought on the last leg";
    const nlohmann::json saved = SavedValue(middle, "CurrentSceneId");
    const nlohmann::json gold = SavedValue(middle, "HeroGold");

    const nlohmann::json next = Run("continue", {}, 99);
    EXPECT_EQ(next["errorCount"], 0);
    EXPECT_EQ(next["game"]["scene"], saved) << "Continue lands on the saved floor";
    EXPECT_EQ(next["game"]["state"], "InGame");
    ASSERT_TRUE(next.contains("hero"));
    EXPECT_EQ(std::to_string(next["hero"]["gold"].get<int>()), gold.get<std::string>());
    EXPECT_TRUE(next["dragon"]["companion"].is_object() && next["dragon"]["companion"]["dragonId"] == cheapest.name)
        << "the dragon comes back with the saved game";
}
