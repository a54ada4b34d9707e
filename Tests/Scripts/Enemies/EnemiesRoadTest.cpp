// The committed fight through the floor of mixed fights: the road script's own first line gives
// the options it runs with; the report shows its kills and the gold the next floor saved.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Tests/RoadRun.h"

namespace {

class EnemiesRoad : public RoadTest {};

}  // namespace

TEST_F(EnemiesRoad, FightsThroughTheFloorOfMixedFightsAndItsExitPortalKillingOnTheWayAndSavesTheGold) {
    const nlohmann::json report = RunRoad("enemies");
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
