// The committed fight through the floor of mixed fights: the road script's own first line gives
// the options it runs with; the report shows its kills and the gold the next floor saved.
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

TEST_F(EnemiesRoad, FightsThroughTheFloorOfMixedFightsAndItsExitPortalKillingOnTheWayAndSavesTheGold) {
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
    // Through the exit portal: the change of floor writes the slot, and the coins picked up on
    // the way are in it (a fresh game starts with 1 gold).
    EXPECT_EQ(report["game"]["scene"], "Floor11");
    const nlohmann::json saved = SavedValue(report, "HeroGold");
    ASSERT_TRUE(saved.is_string()) << "no HeroGold in the report's save section";
    EXPECT_GT(std::stoi(saved.get<std::string>()), 1);
    EXPECT_EQ(report["hero"]["gold"], std::stoi(saved.get<std::string>()));
}
