// The committed fight through the attackers' floor: the road script's own first line gives the
// options it runs with; the report shows the hits the hero took, its kills and where it got to.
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

class AttackersRoad : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("floorbound-attackersroad-" + std::to_string(::getpid()));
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

TEST_F(AttackersRoad, CrossesTheAttackersFloorHitButAliveKillingOnTheWayIntoItsExitPortal) {
    const RunOptions o = Options("attackers");
    ASSERT_EQ(Runner(o).Run(), kRunOk);
    std::ifstream in(o.reportFile);
    const nlohmann::json report = nlohmann::json::parse(in);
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
