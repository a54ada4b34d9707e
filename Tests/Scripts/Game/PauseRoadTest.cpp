// The pause road, run as the game runs it: Floor1 paused mid-stride, the music turned down in
// the settings, play resumed and carried on through the first room.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Scripts/Persistence/SaveStore.h"
#include "Tests/RoadRun.h"

namespace {

class PauseRoad : public RoadTest {};

}  // namespace

TEST_F(PauseRoad, PausedMidFloorTheSettingChangesAndPlayGoesOnFromWhereItStood) {
    const engine::RunOptions o = RoadOptions("pause");
    ASSERT_EQ(o.scene, "Floor1");
    const nlohmann::json r = Run(o);

    EXPECT_EQ(r["errorCount"], 0);
    EXPECT_EQ(r["pause"]["shown"], 1);
    EXPECT_EQ(r["pause"]["paused"], false) << "resumed";
    // Paused from frame 407 to 470: the game's clock counts every frame but those 64.
    EXPECT_NEAR(r["time"].get<double>(), (*o.frames - 64) / 60.0, 1e-6);
    EXPECT_NEAR(r["settings"]["musicVolume"].get<double>(), 0.9, 1e-6);
    EXPECT_EQ(r["game"]["state"], "InGame");
    EXPECT_GT(r["hero"]["gold"].get<int>(), 1) << "the chest's coins, gathered after the pause";
    EXPECT_GE(r["hero"]["powerUp"]["usedInRun"].get<int>(), 1);
    std::string error;
    const auto kept = SaveStore::ReadFile((dir / "D" / "FF" / "MusicVolume.dat").string(), error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(*kept, SaveValue(0.9f)) << "kept for the next run";
}
