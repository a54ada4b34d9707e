// The pickups road, run as the game runs it: from Floor1's entry the hero opens the chest,
// gathers coins, takes the axe power-up and throws axes; the training floor hands out no achievement.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Engine/Services/Runner.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpOwnerController.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/Services/PlayServicesController.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(PickupsRoad, GoldRisesAndAPowerUpIsUsed) {
    const fs::path dir = fs::temp_directory_path() / ("floorbound-pickups-road-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    SceneHelper::adsCoounter = 0;
    SaveSystem::currentSlot = SlotId::Slot0;
    CombatSystem2D::PowerUpOwnerController::usedInRun = 0;
    PlayServicesController::lastScore = -1;

    const std::string script = std::string(FLOORBOUND_FIXTURES) + "/Road/pickups.input";
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    ASSERT_EQ(first, "# run: --scene Floor1 --frames 900");

    RunOptions o;
    o.headless = true;
    o.scene = "Floor1";
    o.frames = 900;
    o.seed = 5;
    o.language = "English";
    o.dataDir = (dir / "D").string();
    o.reportFile = (dir / "report.json").string();
    o.inputFile = script;
    o.logLevel = LogLevel::None;
    ASSERT_EQ(Runner(o).Run(), kRunOk);
    std::ifstream report(o.reportFile);
    const nlohmann::json r = nlohmann::json::parse(report);

    EXPECT_EQ(r["errorCount"], 0);
    ASSERT_TRUE(r.contains("hero"));
    EXPECT_GT(r["hero"]["gold"].get<int>(), 1) << "a fresh game starts with 1 gold";
    EXPECT_GE(r["hero"]["powerUp"]["usedInRun"].get<int>(), 1);
    EXPECT_EQ(r["hero"]["powerUp"]["id"], "None") << "thrown until it ran out";
    EXPECT_EQ(r["hero"]["health"], 3);
    EXPECT_FALSE(r.contains("achievements")) << "no banner on the training floor, so the service never starts";
    fs::remove_all(dir);
    CombatSystem2D::PowerUpOwnerController::usedInRun = 0;
    PlayServicesController::lastScore = -1;
}
