// The committed fight through the attackers' floor: the road script's own first line gives the
// options it runs with; the report shows the hits the hero took, its kills and where it got to.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Tests/RoadRun.h"

namespace {

class AttackersRoad : public RoadTest {};

}  // namespace

TEST_F(AttackersRoad, CrossesTheAttackersFloorHitButAliveKillingOnTheWayIntoItsExitPortal) {
    const nlohmann::json report = RunRoad("attackers");
    EXPECT_EQ(report["errorCount"], 0);
    const nlohmann::json& hero = report["hero"];
    EXPECT_GE(hero["hitsTakenInRun"].get<int>(), 1);
    EXPECT_GT(hero["health"].get<int>(), 0);
    EXPECT_EQ(hero["flags"]["playerIsDead"], false);
    EXPECT_GE(report["enemies"]["killedInRun"].get<int>(), 5);
    // In the exit portal at the far end.
    EXPECT_NEAR(hero["position"][0].get<float>(), 193.0f, 0.3f);
    EXPECT_EQ(hero["flags"]["playerIsEnteringDoor"], true);
    EXPECT_EQ(report["game"]["state"], "Loading");
}
