// The pickups road, run as the game runs it: from Floor1's entry the hero opens the chest,
// gathers coins, takes the axe power-up and throws axes; the training floor hands out no achievement.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Scripts/CombatSystem2D/PowerUps/PowerUpOwnerController.h"
#include "Scripts/Services/PlayServicesController.h"
#include "Tests/RoadRun.h"

namespace {

class PickupsRoad : public RoadTest {};

}  // namespace

TEST_F(PickupsRoad, GoldRisesAndAPowerUpIsUsed) {
    CombatSystem2D::PowerUpOwnerController::usedInRun = 0;
    PlayServicesController::lastScore = -1;
    std::ifstream in(RoadScriptPath("pickups"));
    std::string first;
    std::getline(in, first);
    ASSERT_EQ(first, "# run: --scene Floor1 --frames 900");

    const nlohmann::json r = Run(RoadOptions("pickups", {"--seed", "5"}));

    EXPECT_EQ(r["errorCount"], 0);
    ASSERT_TRUE(r.contains("hero"));
    EXPECT_GT(r["hero"]["gold"].get<int>(), 1) << "a fresh game starts with 1 gold";
    EXPECT_GE(r["hero"]["powerUp"]["usedInRun"].get<int>(), 1);
    EXPECT_EQ(r["hero"]["powerUp"]["id"], "None") << "thrown until it ran out";
    EXPECT_EQ(r["hero"]["health"], 3);
    EXPECT_FALSE(r.contains("achievements")) << "no banner on the training floor, so the service never starts";
    CombatSystem2D::PowerUpOwnerController::usedInRun = 0;
    PlayServicesController::lastScore = -1;
}
