// The store road as a scripted run of the game: from a slot holding gold, the
// merchant on Floor2 sells and the player selects a dragon, which flies on with
// the hero into Floor3.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Scripts/Persistence/SaveTool.h"
#include "Tests/RoadRun.h"

namespace {

class StoreRoad : public RoadTest {};

}  // namespace

TEST_F(StoreRoad, BuysAndSelectsADragonThatFliesOnIntoTheNextFloor) {
    std::filesystem::create_directories(dir / "D" / "Slot0");
    std::ostringstream out, err;
    ASSERT_EQ(RunSaveTool({"write", (dir / "D" / "Slot0" / "9.dat").string(), "int", "500"}, out, err), 0) << err.str();
    {
        std::ifstream in(RoadScriptPath("store"));
        std::string first;
        std::getline(in, first);
        ASSERT_EQ(first, "# run: --scene Floor2 --frames 1300");
    }
    const nlohmann::json report = Run(RoadOptions("store", {"--seed", "5"}));

    EXPECT_EQ(report["errorCount"], 0);
    EXPECT_EQ(report["game"]["scene"], "Floor3");
    EXPECT_EQ(SavedValue(report, "HeroGold"), "400");
    EXPECT_EQ(SavedValue(report, "Dragons+Blaster"), "true");
    EXPECT_EQ(SavedValue(report, "CurrentDragon"), "1");
    EXPECT_EQ(report["hero"]["gold"], 400);
    ASSERT_TRUE(report.contains("dragon"));
    ASSERT_TRUE(report["dragon"]["companion"].is_object()) << "the companion is in play on Floor3";
    EXPECT_EQ(report["dragon"]["companion"]["dragonId"], "Blaster");
    const auto& hero = report["hero"]["position"];
    const auto& dragon = report["dragon"]["companion"]["position"];
    EXPECT_NEAR(dragon[0].get<float>(), hero[0].get<float>(), 2.5f) << "beside the hero";
    EXPECT_NEAR(dragon[1].get<float>(), hero[1].get<float>() + 1.6f, 1.0f);
}
