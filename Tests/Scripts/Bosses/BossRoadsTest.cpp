// Every boss floor's road: each committed "boss-NAME.input" starts on its boss
// floor, beats the boss and leaves through the exit the boss kept locked, so the
// run ends on the next floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Tests/RoadRun.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> CommittedBossRoads() {
    std::vector<std::string> roads;
    for (const auto& entry : fs::directory_iterator(fs::path(FLOORBOUND_FIXTURES) / "Road")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("boss-", 0) == 0 && entry.path().extension() == ".input") roads.push_back(entry.path().stem());
    }
    std::sort(roads.begin(), roads.end());
    return roads;
}

class BossRoads : public RoadTest {};

}  // namespace

// One test over the folder, so a road added later is run without any code naming it.
TEST_F(BossRoads, EachBeatsItsBossAndLeavesThroughTheExit) {
    const std::vector<std::string> roads = CommittedBossRoads();
    ASSERT_FALSE(roads.empty()) << "the boss floors have their roads";
    for (const std::string& road : roads) {
        SCOPED_TRACE(road);
        const std::string path = RoadScriptPath(road);
        const engine::RunOptions o = RoadOptions(road, {}, road, road);
        ASSERT_EQ(o.scene.rfind("Floor", 0), 0u) << path << " starts on a floor";
        const int floor = std::stoi(o.scene.substr(5));
        const nlohmann::json report = Run(o);
        EXPECT_EQ(report["activeScene"], "Floor" + std::to_string(floor + 1)) << path << ": the run ends past the exit";
        EXPECT_GE(report["enemies"]["killedInRun"].get<int>(), 1) << path;
        EXPECT_EQ(report["hero"]["flags"]["playerIsDead"], false) << path;
        EXPECT_EQ(report["errorCount"], 0) << path;
    }
}
