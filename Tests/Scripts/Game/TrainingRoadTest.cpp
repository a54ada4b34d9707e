// Floor1's training room plays the way a player tries it: scripted roads from the
// entry up its steps and across its pit, each with single jumps, end where they aim.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Tests/RoadRun.h"

namespace {

class TrainingRoad : public RoadTest {};

struct Road {
    const char* script;
    const char* run;      // the script's first line
    float minX, maxX, y;  // where the hero stands at the end
};

}  // namespace

TEST_F(TrainingRoad, TheStepsAndThePitTakeSingleRunningJumps) {
    const Road roads[] = {
        {"training-steps", "# run: --scene Floor1 --frames 640", 3, 6, 2.5f},  // on the high platform
        {"pit-jump", "# run: --scene Floor1 --frames 540", 1.5f, 5, -5},       // past the pit, on the ground
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.script);
        std::ifstream head(RoadScriptPath(road.script));
        std::string first;
        std::getline(head, first);
        ASSERT_EQ(first, road.run);
        const nlohmann::json report = Run(RoadOptions(road.script, {"--seed", "7"}, road.script, road.script));
        EXPECT_EQ(report["errorCount"], 0);
        EXPECT_EQ(report["game"]["state"], "InGame");
        ASSERT_TRUE(report.contains("hero")) << "the hero lives";
        const auto& hero = report["hero"];
        EXPECT_TRUE(hero["flags"]["playerIsOnGround"].get<bool>());
        const float x = hero["position"][0], y = hero["position"][1];
        EXPECT_GT(x, road.minX);
        EXPECT_LT(x, road.maxX);
        EXPECT_NEAR(y, road.y, 0.1f);
    }
}
