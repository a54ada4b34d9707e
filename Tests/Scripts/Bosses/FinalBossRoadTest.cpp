// The last floor's road: the committed script beats the rhino boss, sees the win screen
// and takes its button back to the main menu.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Tests/BundledFloors.h"
#include "Tests/RoadRun.h"

namespace {

class FinalBossRoad : public RoadTest {};

}  // namespace

TEST_F(FinalBossRoad, BeatsTheLastBossShowsTheWinScreenAndGoesBackToTheMenu) {
    const auto report = RunRoad("final-boss");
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
