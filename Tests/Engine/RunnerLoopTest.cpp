/*
 * Drives the headless Runner from start to report and checks frame limits, quitting, seeding,
 * scripted and recorded input, and failed starts. RunWith builds a scene of two objects, in which
 * a Mixer folds the input axis and a random draw into one number each frame, so a change of either
 * shows in the report. The replay tests compare whole reports as text, without the measured times.
 * Successive runs in a test write to the same report file, so a report has to be read before the
 * next run replaces it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Services/Application.h"
#include "Engine/Services/RunReport.h"
#include "Engine/Services/Runner.h"
#include "Tests/TempPath.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Mixes input and random draws into a running number, reports it, and quits when asked.
class Mixer : public Component {
public:
    double mix = 0;
    int jumps = 0;
    // Zero, the default, never quits: the count is already 1 in the first Update.
    std::uint64_t quitAtFrame = 0;

    void Awake() override {
        // The report calls this back later, so it holds a handle and not a bare this. If the
        // component is gone by then, the section is null.
        world().GetSystem<RunReport>().AddSection("mixer", [self = Handle<Mixer>(this)] {
            return self ? nlohmann::json{{"mix", self->mix}, {"jumps", self->jumps}} : nlohmann::json();
        });
    }
    void Update() override {
        auto& in = world().GetSystem<Input>();
        // Halving the old value makes the result depend on the order of frames and keeps it within
        // 4 either way for an axis of -1 to 1. For example, a mix of 1 with axis 0.7 and draw 0.2
        // gives 0.5 + 0.7 + 0.2 = 1.4.
        mix = mix * 0.5 + in.GetAxis("Horizontal") + world().random().Range(0.0f, 1.0f);
        if (in.GetButtonDown("Jump")) ++jumps;
        if (world().time().frameCount == quitAtFrame) world().GetSystem<Application>().Quit();
    }
};

class RunnerLoop : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestTempPath("floorbound_runner");
        fs::remove_all(dir);
        // Made here because Write puts input files in it before a runner exists.
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    RunOptions Options(std::uint64_t frames) {
        RunOptions o;
        o.headless = true;
        o.frames = frames;
        o.seed = 1234;
        o.dataDir = (dir / "data").string();
        o.reportFile = (dir / "report.json").string();
        o.logLevel = LogLevel::None;
        return o;
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (dir / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete when
        // its path is returned.
        std::ofstream(path) << text;
        return path;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The report as a replay compares it: without the measured frame times.
    static std::string Replayed(const std::string& path) {
        nlohmann::json r = nlohmann::json::parse(Read(path));
        r.erase(RunReport::kFrameTimeKey);
        // These json objects keep their keys sorted, so equal reports give equal text.
        return r.dump(2);
    }
    int RunWith(RunOptions o, std::uint64_t quitAt = 0) {
        Runner runner(std::move(o));
        runner.SetSceneLoader([quitAt](World& w, const RunOptions&) {
            w.SetActiveSceneName("Test");
            w.BeginConstruction();
            auto* m = w.CreateObject("Mixer")->AddComponent<Mixer>();
            // Set while the scene is still under construction, so it is in place before the first
            // Update.
            m->quitAtFrame = quitAt;
            w.CreateObject("Ground");
            w.EndConstruction();
            return true;
        });
        return runner.Run();
    }

    fs::path dir;
};

}  // namespace

TEST_F(RunnerLoop, HeadlessRunWritesTheReportAndTheLog) {
    ASSERT_EQ(RunWith(Options(12)), kRunOk);
    nlohmann::json r = nlohmann::json::parse(Read((dir / "report.json").string()));
    EXPECT_EQ(r["frames"], 12);
    // Game time advances by a fixed 1/60 s a frame, whatever the real time taken.
    EXPECT_DOUBLE_EQ(r["time"].get<double>(), 12.0 / 60.0);
    EXPECT_EQ(r["activeScene"], "Test");
    EXPECT_EQ(r["objectCount"], 2);
    EXPECT_EQ(r["errorCount"], 0);
    EXPECT_EQ(r["seed"], 1234);
    EXPECT_EQ(r["version"], FLOORBOUND_VERSION);
    EXPECT_TRUE(r["mixer"]["mix"].is_number());
    // The frame thread's processor time per frame, measured: the only part that differs run to run.
    const nlohmann::json& t = r[RunReport::kFrameTimeKey];
    EXPECT_EQ(t["frames"], 12);
    EXPECT_GE(t["medianMs"].get<double>(), 0);
    EXPECT_LE(t["medianMs"].get<double>(), t["p99Ms"].get<double>());
    EXPECT_LE(t["p99Ms"].get<double>(), t["worstMs"].get<double>());
    // The whole process's time over the frames holds the frame thread's, its worst frame with it.
    EXPECT_GT(t["processMsPerFrame"].get<double>(), 0);
    // The total is rebuilt from the average over 12 frames; the factor 1.001 leaves room for
    // rounding.
    EXPECT_GE(t["processMsPerFrame"].get<double>() * 12 * 1.001, t["worstMs"].get<double>());
    // The log file gets the seed line even though the options ask for LogLevel::None.
    std::string log = Read((dir / "data" / "floorbound.log").string());
    EXPECT_NE(log.find("seed 1234"), std::string::npos) << log;
}

TEST_F(RunnerLoop, SeedAndInputMakeTheRunReproducible) {
    RunOptions o = Options(90);
    // Each line is a frame number, then a command. The tap at 10 and the press at 40 each count as
    // one jump, hence the 2 expected below; the release adds none.
    o.inputFile = Write("in.txt", "3 axis Horizontal 0.7\n10 tap Jump\n40 press Jump\n41 release Jump\n"
                                  "60 axis Horizontal -0.3\n");
    ASSERT_EQ(RunWith(o), kRunOk);
    // Kept as text now, because the next run overwrites the file.
    std::string first = Replayed(o.reportFile);
    ASSERT_EQ(RunWith(o), kRunOk);
    EXPECT_EQ(Replayed(o.reportFile), first);
    EXPECT_EQ(nlohmann::json::parse(first)["mixer"]["jumps"], 2);

    o.seed = 1235;
    ASSERT_EQ(RunWith(o), kRunOk);
    EXPECT_NE(Replayed(o.reportFile), first) << "the seed reaches the game's generator";
}

TEST_F(RunnerLoop, RecordedInputReplaysTheSameRun) {
    RunOptions o = Options(60);
    o.inputFile = Write("in.txt", "2 axis Horizontal 0.25\n5 tap Jump\n20 tap Jump\n30 axis Horizontal -1\n");
    o.recordFile = (dir / "recorded.txt").string();
    ASSERT_EQ(RunWith(o), kRunOk);
    std::string original = Replayed(o.reportFile);

    // The recording becomes the input, and recording is switched off so that the run does not
    // write to the file it reads.
    o.inputFile = o.recordFile;
    o.recordFile.clear();
    ASSERT_EQ(RunWith(o), kRunOk);
    EXPECT_EQ(Replayed(o.reportFile), original);
}

TEST_F(RunnerLoop, QuitRequestEndsTheRunAfterThatFrame) {
    RunOptions o = Options(100);
    // The frame that asks to quit is still finished and counted, so quitting in frame 7 reports 7
    // of the 100 allowed.
    ASSERT_EQ(RunWith(o, 7), kRunOk);
    EXPECT_EQ(nlohmann::json::parse(Read(o.reportFile))["frames"], 7);
    o.frames.reset();  // no frame limit: only the quit ends it
    ASSERT_EQ(RunWith(o, 3), kRunOk);
    EXPECT_EQ(nlohmann::json::parse(Read(o.reportFile))["frames"], 3);
}

TEST_F(RunnerLoop, StartFailuresEndTheRunWithAReport) {
    RunOptions o = Options(10);
    // The second line names no known command. One bad line fails the start before any frame runs,
    // yet the report is still written.
    o.inputFile = Write("bad.txt", "1 press Jump\n2 jump\n");
    EXPECT_EQ(RunWith(o), kRunFailed);
    nlohmann::json r = nlohmann::json::parse(Read(o.reportFile));
    EXPECT_EQ(r["frames"], 0);
    EXPECT_EQ(r["errorCount"], 1);
    std::string log = Read((dir / "data" / "floorbound.log").string());
    // The message gives the file and the line number, so a long script can be corrected without
    // searching.
    EXPECT_NE(log.find("bad.txt:2:"), std::string::npos) << log;

    // The bad input is dropped, so that only the missing scene can make this start fail.
    o.inputFile.clear();
    o.sceneFile = (dir / "missing.json").string();
    Runner runner(o);  // the document loader proper
    EXPECT_EQ(runner.Run(), kRunFailed);
    EXPECT_GE(nlohmann::json::parse(Read(o.reportFile))["errorCount"].get<int>(), 1);
    EXPECT_NE(Read((dir / "data" / "floorbound.log").string()).find("missing.json"), std::string::npos);
}
