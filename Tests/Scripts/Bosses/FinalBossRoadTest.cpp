// The last floor's road: the committed script beats the rhino boss and ends on the win screen.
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

TEST_F(FinalBossRoad, BeatsTheLastBossAndEndsOnTheWinScreen) {
    const auto report = Run("road");
    EXPECT_EQ(report["activeScene"], "Floor" + std::to_string(LastBundledFloor())) << "the road plays the last floor";
    EXPECT_EQ(report["game"]["winScreen"], true);
    EXPECT_EQ(report["game"]["exitLocked"], false);
    EXPECT_EQ(report["enemies"]["enemies"].size(), 0u) << "the boss is gone";
    EXPECT_EQ(report["enemies"]["killedInRun"], 1);
    EXPECT_EQ(report["hero"]["flags"]["playerIsDead"], false);
    EXPECT_EQ(report["errorCount"], 0);
}
