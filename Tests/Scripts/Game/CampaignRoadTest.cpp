// The campaign as a player walks it: the legs of "campaign.list" run one after
// another on one save, from New Game on the main menu onwards, each ending on
// the floor after its own. A broken leg is named with its floor and where the
// run stood when it ended. A saved game from the middle continues from the menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Services/Runner.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/UI/GameOverScreen.h"
#include "Tests/BundledFloors.h"
#include "Tests/RoadScript.h"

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

class CampaignRoad : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("floorbound-campaign-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = dir / "data";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run on the shared save; its report.
    nlohmann::json Run(const std::string& road, const std::vector<std::string>& options, int index) {
        // A fresh process each leg, as a player's: the advert counters start from nothing.
        SceneHelper::adsCoounter = 0;
        GameOverScreen::deathsCounter = 0;
        SaveSystem::currentSlot = SlotId::Slot0;
        RunOptions o = RoadRunOptions(RoadScriptPath(road), options);
        o.language = "English";
        o.dataDir = data.string();
        o.reportFile = (dir / ("leg" + std::to_string(index) + ".json")).string();
        EXPECT_EQ(Runner(o).Run(), kRunOk) << road;
        std::ifstream in(o.reportFile);
        return nlohmann::json::parse(in);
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

    // Plays legs [0, count) and checks each; the last leg's report.
    nlohmann::json Play(const std::vector<Leg>& legs, std::size_t count, std::vector<std::string>& entered) {
        nlohmann::json report;
        int floor = 0;  // the floor the campaign has reached
        for (std::size_t i = 0; i < count; ++i) {
            const Leg& leg = legs[i];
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
                EXPECT_TRUE(report["game"]["winScreenShown"].get<bool>()) << label << ": no win screen; " << Where(report);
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
    // Play time: at least the in-play part of every leg, at most all their frames.
    double frames = 0;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        std::ifstream in(dir / ("leg" + std::to_string(i) + ".json"));
        frames += nlohmann::json::parse(in)["frames"].get<double>();
    }
    const double played = std::stod(SavedValue(report, "TimePlaying").get<std::string>());
    EXPECT_GT(played, 0.4 * frames / 60.0);
    EXPECT_LE(played, frames / 60.0 + 1);
}

TEST_F(CampaignRoad, ASavedGameFromTheMiddleContinuesFromTheMenuWithItsProgress) {
    const std::vector<Leg> legs = CampaignLegs();
    ASSERT_GE(legs.size(), 4u);
    std::vector<std::string> entered;
    const nlohmann::json middle = Play(legs, legs.size() / 2, entered);
    ASSERT_FALSE(HasFailure());
    const nlohmann::json saved = SavedValue(middle, "CurrentSceneId");
    const nlohmann::json gold = SavedValue(middle, "HeroGold");

    const nlohmann::json next = Run("continue", {}, 99);
    EXPECT_EQ(next["errorCount"], 0);
    EXPECT_EQ(next["game"]["scene"], saved) << "Continue lands on the saved floor";
    EXPECT_EQ(next["game"]["state"], "InGame");
    ASSERT_TRUE(next.contains("hero"));
    EXPECT_EQ(std::to_string(next["hero"]["gold"].get<int>()), gold.get<std::string>());
}
