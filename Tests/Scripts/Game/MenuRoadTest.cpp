// The road a player walks every time, as two scripted runs of the game from the
// main menu sharing one data directory: a new game in Slot 0, a death on
// Floor1, the restart at its entry portal and the walk on to Floor2; then, in
// a fresh run, Continue lands on Floor2 with the same progress.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Tests/RoadRun.h"

namespace {

class MenuRoad : public RoadTest {
protected:
    // One run of the game from the main menu with a committed input script; its report.
    // Both halves share one data folder.
    nlohmann::json RunScript(const std::string& script) { return Run(RoadOptions(script, {}, "D", script)); }
};

}  // namespace

TEST_F(MenuRoad, NewGameDeathRestartFloorTwoThenContinueComesBackToFloorTwo) {
    const auto first = RunScript("new-game");
    EXPECT_EQ(first["errorCount"], 0);
    EXPECT_EQ(first["game"]["scene"], "Floor2");
    EXPECT_EQ(first["save"]["currentSlot"], "Slot0");
    EXPECT_EQ(SavedValue(first, "CurrentSceneId"), "Floor2");
    EXPECT_EQ(SavedValue(first, "DeathsNumber"), "1");  // the one fall into the pit
    ASSERT_TRUE(first.contains("hero"));
    const int gold = first["hero"]["gold"];

    const auto second = RunScript("continue");
    EXPECT_EQ(second["errorCount"], 0);
    EXPECT_EQ(second["game"]["scene"], "Floor2");
    EXPECT_EQ(second["game"]["state"], "InGame");
    ASSERT_TRUE(second.contains("hero"));
    EXPECT_EQ(second["hero"]["gold"], gold);
    EXPECT_FALSE(second["hero"]["flags"]["playerIsDead"].get<bool>());
    EXPECT_EQ(SavedValue(second, "DeathsNumber"), "1");
}
