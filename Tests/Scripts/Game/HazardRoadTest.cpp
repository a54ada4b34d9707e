// The hazard floor's road: the committed script, run with the options of its first line,
// crosses every hazard room, rides the ferry over the lava lake and goes on through its exit portal.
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
#include "Tests/Engine/LogCapture.h"
#include "Tests/RoadScript.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kRoad = std::string(FLOORBOUND_FIXTURES) + "/Road/hazards.input";


}  // namespace

TEST(HazardRoad, CrossesTheHazardFloorRidingTheFerryAndGoesOnThroughItsExit) {
    const fs::path dir = fs::temp_directory_path() / ("floorbound-hazardroad-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    SceneHelper::adsCoounter = 0;
    SaveSystem::currentSlot = SlotId::Slot0;
    RunOptions o = RoadRunOptions(kRoad);
    EXPECT_EQ(o.scene, "Floor8");
    o.dataDir = (dir / "D").string();
    o.reportFile = (dir / "hazards.json").string();
    o.logLevel = LogLevel::Info;
    testsupport::LogLines log;
    ASSERT_EQ(Runner(o).Run(), kRunOk);
    std::ifstream in(o.reportFile);
    const nlohmann::json report = nlohmann::json::parse(in);
    fs::remove_all(dir);

    EXPECT_EQ(report["errorCount"], 0);
    // The developer win portal has moved on to the last floor: the road ends through the exit.
    EXPECT_EQ(report["activeScene"], "Floor9");
    EXPECT_EQ(report["game"]["scene"], "Floor9");
    ASSERT_TRUE(report.contains("hero"));
    EXPECT_FALSE(report["hero"]["flags"]["playerIsDead"].get<bool>());
    EXPECT_EQ(report["hero"]["health"], 3) << "not a scratch on the way";
    EXPECT_TRUE(log.Has("OpenDoor 4")) << "into the exit portal on the far side of the lava lake";
}
