// The media demo scene, played from a script: the figure runs and turns, its
// run clip's events arrive, bursts leave marks, the touch layer comes up, and
// two runs give the same picture.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Tests/RoadRun.h"

using namespace engine;

namespace {

class MediaDemo : public RoadTest {
protected:
    RunOptions Options(const std::string& tag) const {
        RunOptions o = SceneOptions("MediaDemo", 240, 3, "data", tag);
        o.inputFile = std::string(FLOORBOUND_FIXTURES) + "/MediaDemo/input.txt";
        o.screenshotFile = (dir / (tag + ".png")).string();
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
    const nlohmann::json report = Run(Options("a"));
    const nlohmann::json replay = Run(Options("b"));
    EXPECT_EQ(report["errorCount"], 0);
    const auto& media = report["media"];
    EXPECT_EQ(media["bursts"], 2);
    EXPECT_EQ(media["sounds"], 1);
    EXPECT_EQ(media["touchShown"], true);
    EXPECT_EQ(media["state"], "Idle");
    EXPECT_GT(media["footsteps"].get<int>(), 0);      // the run clip's events reached the controller
    EXPECT_GT(media["figureX"].get<float>(), -3.0f);  // ran right, then a little back
    EXPECT_GT(media["marks"].get<int>(), 10);         // burst particles landed and left marks
    EXPECT_EQ(Read("a.png"), Read("b.png"));
    // The measured frame times differ run to run; the rest of the report repeats.
    EXPECT_EQ(RepeatableReport(report), RepeatableReport(replay));
}
