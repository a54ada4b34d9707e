// The climbing floor's road: the committed script crosses the floor from its entry
// portal to its exit (wall jumps, a ledge, a ladder, the rope swing, the lever and
// blocker, the breakable run, a moving platform, the chain lift), and two runs of it
// report the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Services/RunReport.h"
#include "Engine/Services/Runner.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Tests/RoadScript.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kRoad = std::string(FLOORBOUND_FIXTURES) + "/Road/climb.input";

class ClimbRoad : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("floorbound-climbroad-" + std::to_string(::getpid()));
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
        nlohmann::json report = nlohmann::json::parse(in);
        report.erase(RunReport::kFrameTimeKey);  // measured, different each run
        return report;
    }
};

}  // namespace

TEST_F(ClimbRoad, CrossesTheClimbingFloorToItsExitTheSameWayEveryTime) {
    const auto first = Run("first");
    EXPECT_EQ(first["activeScene"], "Floor7");  // the exit has already swapped in the next floor
    const auto& hero = first["hero"];
    // In the exit portal at the far end of the last room, up on the ledge the lift reaches.
    EXPECT_NEAR(hero["position"][0].get<double>(), 108, 0.2);
    EXPECT_GT(hero["position"][1].get<double>(), 5.9);
    EXPECT_EQ(hero["flags"]["playerIsEnteringDoor"], true);
    EXPECT_EQ(hero["parent"], nullptr);
    EXPECT_EQ(hero["flags"]["playerIsDead"], false);
    EXPECT_EQ(first["game"]["state"], "Loading");  // on its way to the next floor

    const auto second = Run("second");
    EXPECT_EQ(first, second);
}
