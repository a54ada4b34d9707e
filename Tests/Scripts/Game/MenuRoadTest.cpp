// The road a player walks every time, as two scripted runs of the game from the
// main menu sharing one data directory: a new game in Slot 0, a death on
// Floor1, the restart at its entry portal and the walk on to Floor2; then, in
// a fresh run, Continue lands on Floor2 with the same progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Engine/Services/Runner.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Tests/RoadScript.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class MenuRoad : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("floorbound-menuroad-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        SceneHelper::adsCoounter = 0;
        SaveSystem::currentSlot = SlotId::Slot0;
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run of the game from the main menu with a committed input script; its report.
    // The script's own run line (scene, frames, seed); both halves share one data folder.
    nlohmann::json Run(const std::string& script) {
        RunOptions o = RoadRunOptions(RoadScriptPath(script));
        o.language = "English";
        o.dataDir = (dir / "D").string();
        o.reportFile = (dir / (script + ".json")).string();
        EXPECT_EQ(Runner(o).Run(), kRunOk) << script;
        std::ifstream in(o.reportFile);
        return nlohmann::json::parse(in);
    }
};

}  // namespace

TEST_F(MenuRoad, NewGameDeathRestartFloorTwoThenContinueComesBackToFloorTwo) {
    const auto first = Run("new-game");
    EXPECT_EQ(first["errorCount"], 0);
    EXPECT_EQ(first["game"]["scene"], "Floor2");
    EXPECT_EQ(first["save"]["currentSlot"], "Slot0");
    EXPECT_EQ(SavedValue(first, "CurrentSceneId"), "Floor2");
    EXPECT_EQ(SavedValue(first, "DeathsNumber"), "1");  // the one fall into the pit
    ASSERT_TRUE(first.contains("hero"));
    const int gold = first["hero"]["gold"];

    const auto second = Run("continue");
    EXPECT_EQ(second["errorCount"], 0);
    EXPECT_EQ(second["game"]["scene"], "Floor2");
    EXPECT_EQ(second["game"]["state"], "InGame");
    ASSERT_TRUE(second.contains("hero"));
    EXPECT_EQ(second["hero"]["gold"], gold);
    EXPECT_FALSE(second["hero"]["flags"]["playerIsDead"].get<bool>());
    EXPECT_EQ(SavedValue(second, "DeathsNumber"), "1");
}
