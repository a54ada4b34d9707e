// A floor entered from the command line goes through the scene loader: the
// hero arrives at the entry portal, the game goes InGame, and the slot's files
// are written by the loader and, at the next change of floor, by the hero.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Tests/BundledFloors.h"
#include "Tests/RoadRun.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FlowRun : public RoadTest {
protected:
    RunOptions Options(const std::string& scene, std::uint64_t frames) const { return SceneOptions(scene, frames, 5); }
    std::string Input(const std::string& text) {
        const fs::path path = dir / "input.txt";
        std::ofstream(path) << text;
        return path.string();
    }
    bool Saved(const std::string& key) const { return fs::exists(dir / "D" / "Slot0" / (key + ".dat")); }
};

}  // namespace

TEST_F(FlowRun, FloorOneFromTheCommandLineEndsInGameWithTheSceneRecorded) {
    const auto report = Run(Options("Floor1", 600));
    EXPECT_EQ(report["errorCount"], 0);
    EXPECT_EQ(report["game"]["state"], "InGame");
    EXPECT_EQ(report["game"]["scene"], "Floor1");
    EXPECT_EQ(report["game"]["sceneToLoad"], "Floor1");
    EXPECT_TRUE(Saved("1"));
}

TEST_F(FlowRun, DebugExitTakesTheHeroToTheNextFloorWithItsProgressSaved) {
    // The key is tapped every second: presses before InGame do nothing, and so do those on
    // the last bundled floor, where no floor follows. A change of floor takes under 7 s.
    const int last = LastBundledFloor();
    const int frames = 360 + 420 * last;
    RunOptions o = Options("Floor1", static_cast<std::uint64_t>(frames));
    std::string taps;
    for (int frame = 360; frame <= frames - 40; frame += 60) taps += std::to_string(frame) + " tap DebugExit\n";
    o.inputFile = Input(taps);
    const auto report = Run(o);
    EXPECT_EQ(report["errorCount"], 0);
    EXPECT_EQ(report["game"]["state"], "InGame");
    EXPECT_EQ(report["game"]["scene"], "Floor" + std::to_string(last));
    for (const char* key : {"1", "3", "5", "6", "8", "9", "10"}) EXPECT_TRUE(Saved(key)) << key << ".dat";
}

TEST_F(FlowRun, WalkingFromFloorOnesEntryThroughItsDoorAndExitReachesFloorTwo) {
    // Run, jump the pit, jump at the climbing wall and up it with two wall jumps, drop behind
    // it, then on through the room door and into the exit portal.
    RunOptions o = Options("Floor1", 1500);
    o.inputFile = Input(
        "450 axis Horizontal 1\n514 tap Jump\n650 tap Jump\n672 tap Jump\n"
        "702 tap Jump\n724 axis Horizontal 0\n770 axis Horizontal 1\n");
    const auto report = Run(o);
    EXPECT_EQ(report["errorCount"], 0);
    EXPECT_EQ(report["game"]["state"], "InGame");
    EXPECT_EQ(report["game"]["scene"], "Floor2");
    EXPECT_EQ(report["save"]["values"][0]["value"], "Floor2");
}

TEST_F(FlowRun, NewGameFromTheMenuThroughTheSlotScreenEntersFloorOne) {
    // The menu shows after a second with New Game in focus (no game saved, so no Continue);
    // Enter opens the slot screen, whose first slot takes the focus; Enter there creates the game.
    RunOptions o = Options("MainScreen", 1300);
    o.inputFile = Input("120 tap Submit\n240 tap Submit\n");
    const auto report = Run(o);
    EXPECT_EQ(report["errorCount"], 0);
    EXPECT_EQ(report["game"]["scene"], "Floor1");
    EXPECT_EQ(report["game"]["state"], "InGame");
    for (const char* key : {"1", "2", "3"}) EXPECT_TRUE(Saved(key)) << key << ".dat";
}

TEST_F(FlowRun, NamesThatAreNotCatalogueFloorsKeepTheRunnersOwnLoading) {
    EXPECT_EQ(Run(Options("MediaDemo", 5))["activeScene"], "MediaDemo");
    EXPECT_EQ(Runner(Options("Floor243", 5)).Run(), kRunFailed);  // no scene file: the runner's own error
}
