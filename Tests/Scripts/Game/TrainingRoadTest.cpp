// Floor1's training room plays the way a player tries it: scripted roads from the
// entry up its steps and across its pit, each with single jumps, end where they aim.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Services/Runner.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Persistence/SaveSystem.h"

namespace {

namespace fs = std::filesystem;

struct Road {
    const char* script;
    const char* run;      // the script's first line
    float minX, maxX, y;  // where the hero stands at the end
};

}  // namespace

TEST(TrainingRoad, TheStepsAndThePitTakeSingleRunningJumps) {
    const fs::path dir = fs::temp_directory_path() / ("floorbound-training-" + std::to_string(::getpid()));
    const Road roads[] = {
        {"training-steps", "# run: --scene Floor1 --frames 640", 3, 6, 2.5f},  // on the high platform
        {"pit-jump", "# run: --scene Floor1 --frames 540", 1.5f, 5, -5},       // past the pit, on the ground
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.script);
        fs::remove_all(dir);
        const std::string script = std::string(FLOORBOUND_FIXTURES) + "/Road/" + road.script + ".input";
        std::ifstream head(script);
        std::string first;
        std::getline(head, first);
        ASSERT_EQ(first, road.run);
        engine::RunOptions o;
        o.headless = true;
        o.scene = "Floor1";
        o.frames = std::stoull(first.substr(first.rfind(' ') + 1));
        o.seed = 7;
        o.language = "English";
        o.dataDir = (dir / "data").string();
        o.reportFile = (dir / "report.json").string();
        o.inputFile = script;
        o.logLevel = engine::LogLevel::None;
        SceneHelper::adsCoounter = 0;
        SaveSystem::currentSlot = SlotId::Slot0;
        ASSERT_EQ(engine::Runner(o).Run(), engine::kRunOk);
        std::ifstream in(dir / "report.json");
        const nlohmann::json report = nlohmann::json::parse(in);
        EXPECT_EQ(report["errorCount"], 0);
        EXPECT_EQ(report["game"]["state"], "InGame");
        ASSERT_TRUE(report.contains("hero")) << "the hero lives";
        const auto& hero = report["hero"];
        EXPECT_TRUE(hero["flags"]["playerIsOnGround"].get<bool>());
        const float x = hero["position"][0], y = hero["position"][1];
        EXPECT_GT(x, road.minX);
        EXPECT_LT(x, road.maxX);
        EXPECT_NEAR(y, road.y, 0.1f);
    }
    fs::remove_all(dir);
}
