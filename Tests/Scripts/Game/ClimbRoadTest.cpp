// The climbing floor's road: the committed script crosses the floor from its entry
// portal to its exit (wall jumps, a ledge, a ladder, the rope swing, the lever and
// blocker, the breakable run, a moving platform, the chain lift), and two runs of it
// report the same.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Tests/RoadRun.h"

namespace {

class ClimbRoad : public RoadTest {
protected:
    // One run in a fresh data folder; its report as a second run repeats it.
    nlohmann::json Run(const std::string& name) {
        return RepeatableReport(RoadTest::Run(RoadOptions("climb", {}, name, name)));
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
