// The media demo scene, played from a script: the figure runs and turns, its
// run clip's events arrive, bursts leave marks, the touch layer comes up, and
// two runs give the same picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/Services/RunReport.h"
#include "Engine/Services/Runner.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class MediaDemo : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("floorbound-media-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    RunOptions Run(const std::string& tag) {
        RunOptions o;
        o.headless = true;
        o.frames = 240;
        o.seed = 3;
        o.scene = "MediaDemo";
        o.inputFile = std::string(FLOORBOUND_FIXTURES) + "/MediaDemo/input.txt";
        o.dataDir = (dir / "data").string();
        o.reportFile = (dir / (tag + ".json")).string();
        o.screenshotFile = (dir / (tag + ".png")).string();
        o.logLevel = LogLevel::None;
        return o;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(MediaDemo, ScriptedRunShowsEveryPieceAndRepeatsExactly) {
    ASSERT_EQ(Runner(Run("a")).Run(), kRunOk);
    ASSERT_EQ(Runner(Run("b")).Run(), kRunOk);
    auto report = nlohmann::json::parse(Read("a.json"));
    EXPECT_EQ(report["errorCount"], 0);
    const auto& media = report["media"];
    EXPECT_EQ(media["bursts"], 2);
    EXPECT_EQ(media["sounds"], 1);
    EXPECT_EQ(media["touchShown"], true);
    EXPECT_EQ(media["state"], "Idle");
    EXPECT_GT(media["footsteps"].get<int>(), 0);       // the run clip's events reached the controller
    EXPECT_GT(media["figureX"].get<float>(), -3.0f);   // ran right, then a little back
    EXPECT_GT(media["marks"].get<int>(), 10);          // burst particles landed and left marks
    EXPECT_EQ(Read("a.png"), Read("b.png"));
    // The measured frame times differ run to run; the rest of the report repeats.
    auto replayed = [this](const std::string& name) {
        auto r = nlohmann::json::parse(Read(name));
        r.erase(RunReport::kFrameTimeKey);
        return r;
    };
    EXPECT_EQ(replayed("a.json"), replayed("b.json"));
}
