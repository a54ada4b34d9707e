// The last floor's road: the committed script beats the rhino boss, sees the win screen
// and takes its button back to the main menu.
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
#include "Tests/BundledFloors.h"
#include "Tests/RoadScript.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kRoad = std::string(FLOORBOUND_FIXTURES) + "/Road/final-boss.input";

class FinalBossRoad : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("floorbound-finalbossroad-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // One run in a fresh data folder; its report.
    nlohmann::json Run(const std::string& name) {
        SceneHelper::adsCoounter = 0;
        SaveSystem::currentSlot = SlotId::Slot0;
        RunOptions o = RoadRunOptions(kRoad);
        o.dataDir = (dir / name).string();
        o.reportFile = (dir / (name + ".json")).string();
        EXPECT_EQ(Runner(o).Run(), kRunOk);
        std::ifstream in(o.reportFile);
        return nlohmann::json::parse(in);
    }
};

}  // namespace

TEST_F(FinalBossRoad, BeatsTheLastBossShowsTheWinScreenAndGoesBackToTheMenu) {
    const auto report = Run("road");
    const std::string last = "Floor" + std::to_string(LastBundledFloor());
    ASSERT_EQ(report["game"]["scenesEntered"].size(), 2u);
    EXPECT_EQ(report["game"]["scenesEntered"][0]["scene"], last) << "the road plays the last floor";
    EXPECT_EQ(report["game"]["scenesEntered"][1]["scene"], "MainScreen");
    EXPECT_EQ(report["game"]["winScreenShown"], true);
    EXPECT_EQ(report["activeScene"], "MainScreen");
    EXPECT_EQ(report["enemies"]["killedInRun"], 1) << "the boss died";
    EXPECT_EQ(report["errorCount"], 0);
    for (const auto& v : report["save"]["values"]) {
        if (v["name"] == "DeathsNumber") {
            EXPECT_EQ(v["value"], "0") << "the hero never fell";
        }
    }
}
