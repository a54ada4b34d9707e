// Every boss floor's road: each committed "boss-NAME.input" starts on its boss
// floor, beats the boss and leaves through the exit the boss kept locked, so the
// run ends on the next floor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Services/Runner.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Tests/RoadScript.h"

using namespace engine;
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

class BossRoads : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("floorbound-bossroads-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

// One test over the folder, so a road added later is run without any code naming it.
TEST_F(BossRoads, EachBeatsItsBossAndLeavesThroughTheExit) {
    const std::vector<std::string> roads = CommittedBossRoads();
    ASSERT_FALSE(roads.empty()) << "the boss floors have their roads";
    for (const std::string& road : roads) {
        SCOPED_TRACE(road);
        SceneHelper::adsCoounter = 0;
        SaveSystem::currentSlot = SlotId::Slot0;
        const std::string path = RoadScriptPath(road);
        RunOptions o = RoadRunOptions(path);
        o.dataDir = (dir / road / "data").string();
        o.reportFile = (dir / road / "report.json").string();
        ASSERT_EQ(o.scene.rfind("Floor", 0), 0u) << path << " starts on a floor";
        const int floor = std::stoi(o.scene.substr(5));
        ASSERT_EQ(Runner(o).Run(), kRunOk) << path;
        std::ifstream in(o.reportFile);
        const nlohmann::json report = nlohmann::json::parse(in);
        EXPECT_EQ(report["activeScene"], "Floor" + std::to_string(floor + 1)) << path << ": the run ends past the exit";
        EXPECT_GE(report["enemies"]["killedInRun"].get<int>(), 1) << path;
        EXPECT_EQ(report["hero"]["flags"]["playerIsDead"], false) << path;
        EXPECT_EQ(report["errorCount"], 0) << path;
    }
}
