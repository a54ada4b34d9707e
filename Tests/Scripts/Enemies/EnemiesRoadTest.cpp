// The committed fight through the newest floor: the road script's own first line gives the
// options it runs with; the report shows its kills and where the hero got to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/Services/Runner.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Tests/RoadScript.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class EnemiesRoad : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("floorbound-enemiesroad-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        SceneHelper::adsCoounter = 0;
        SaveSystem::currentSlot = SlotId::Slot0;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The options of the script's "# run:" line, headless, over a fresh data folder.
    RunOptions Options(const std::string& script) {
        RunOptions o = RoadRunOptions(RoadScriptPath(script));
        o.language = "English";
        o.dataDir = (dir / "D").string();
        o.reportFile = (dir / "r.json").string();
        return o;
    }
};

}  // namespace

TEST_F(EnemiesRoad, FightsThroughTheFloorOfMixedFightsIntoItsExitPortalKillingOnTheWay) {
    const RunOptions o = Options("enemies");
    ASSERT_EQ(Runner(o).Run(), kRunOk);
    std::ifstream in(o.reportFile);
    const nlohmann::json report = nlohmann::json::parse(in);
    EXPECT_EQ(report["errorCount"], 0);
    const nlohmann::json& enemies = report["enemies"];
    EXPECT_GE(enemies["killedInRun"].get<int>(), 5);
    EXPECT_EQ(enemies["dead"].get<int>() + enemies["awake"].get<int>() + enemies["asleep"].get<int>(),
              static_cast<int>(enemies["enemies"].size()));
    for (const auto& e : enemies["enemies"]) {
        EXPECT_GT(e["health"].get<int>(), 0) << e["name"] << ": the dead are gone from the scene";
        EXPECT_TRUE(e.contains("position") && e.contains("state") && e.contains("awake"));
    }
    // Their coins picked up on the way: a fresh game starts with 1 gold. (It reaches the slot at the
    // next change of floor, which the end of the chain does not have.)
    EXPECT_GT(report["hero"]["gold"].get<int>(), 1);
    // In the exit portal at the far end.
    EXPECT_NEAR(report["hero"]["position"][0].get<float>(), 61.5f, 0.3f);
    EXPECT_EQ(report["hero"]["flags"]["playerIsEnteringDoor"], true);
    EXPECT_EQ(report["game"]["state"], "Loading");
}
