// The hazard floor's road: the committed script, run with the options of its first line,
// crosses every hazard room, rides the ferry over the lava lake and goes on through its exit portal.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Tests/Engine/LogCapture.h"
#include "Tests/RoadRun.h"

namespace {

class HazardRoad : public RoadTest {};

}  // namespace

TEST_F(HazardRoad, CrossesTheHazardFloorRidingTheFerryAndGoesOnThroughItsExit) {
    engine::RunOptions o = RoadOptions("hazards");
    EXPECT_EQ(o.scene, "Floor8");
    o.logLevel = engine::LogLevel::Info;
    testsupport::LogLines log;
    const nlohmann::json report = Run(o);

    EXPECT_EQ(report["errorCount"], 0);
    // The developer win portal has moved on to the last floor: the road ends through the exit.
    EXPECT_EQ(report["activeScene"], "Floor9");
    EXPECT_EQ(report["game"]["scene"], "Floor9");
    ASSERT_TRUE(report.contains("hero"));
    EXPECT_FALSE(report["hero"]["flags"]["playerIsDead"].get<bool>());
    EXPECT_EQ(report["hero"]["health"], 3) << "not a scratch on the way";
    EXPECT_TRUE(log.Has("OpenDoor 4")) << "into the exit portal on the far side of the lava lake";
}
