#pragma once
// Whole runs of the game for the road tests: a road script played with the options of its run
// line (or a floor played with options of the test's), in English, over a folder of the test's
// own, from the counters a fresh process of the game starts with; the report it wrote, read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Services/RunReport.h"
#include "Engine/Services/Runner.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Persistence/SaveSystem.h"
#include "Scripts/UI/GameOverScreen.h"
#include "Tests/RoadScript.h"

// What a player's fresh process starts from: no advert counted yet, no death on the game-over
// screen's count, the first slot.
inline void ResetRunCounters() {
    SceneHelper::adsCoounter = 0;
    GameOverScreen::deathsCounter = 0;
    SaveSystem::currentSlot = SlotId::Slot0;
}

// The report a run wrote (a parse error, which ends the test, when it wrote none).
inline nlohmann::json ReadRunReport(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// A report as two runs of the same road repeat it: the measured frame time left out.
inline nlohmann::json RepeatableReport(nlohmann::json report) {
    report.erase(engine::RunReport::kFrameTimeKey);
    return report;
}

class RoadTest : public ::testing::Test {
protected:
    // This test's own folder (the process and the test in its name), empty at the start, gone at the end.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("floorbound-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(::getpid()));

    void SetUp() override {
        ResetRunCounters();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The road's run line with `extra` after it, its save in `data` below this test's folder and
    // its report named after `run` there. Runs that share a data folder continue one save.
    engine::RunOptions RoadOptions(const std::string& road, const std::vector<std::string>& extra = {},
                                   const std::string& data = "D", const std::string& run = "report") const {
        engine::RunOptions o = RoadRunOptions(RoadScriptPath(road), extra);
        Place(o, data, run);
        return o;
    }

    // A headless, quiet run of `scene` with no input script, placed as a road's.
    engine::RunOptions SceneOptions(const std::string& scene, std::uint64_t frames, std::uint64_t seed,
                                    const std::string& data = "D", const std::string& run = "report") const {
        engine::RunOptions o;
        o.headless = true;
        o.scene = scene;
        o.frames = frames;
        o.seed = seed;
        o.logLevel = engine::LogLevel::None;
        Place(o, data, run);
        return o;
    }

    // Runs `o` from a fresh process's counters; its report. A run that ends otherwise than
    // `expected` fails the test, which goes on to check the report it left.
    nlohmann::json Run(const engine::RunOptions& o, int expected = engine::kRunOk) const {
        ResetRunCounters();
        EXPECT_EQ(engine::Runner(o).Run(), expected) << (o.inputFile.empty() ? o.scene : o.inputFile);
        return ReadRunReport(o.reportFile);
    }
    nlohmann::json RunRoad(const std::string& road, const std::vector<std::string>& extra = {}) const {
        return Run(RoadOptions(road, extra));
    }

private:
    void Place(engine::RunOptions& o, const std::string& data, const std::string& run) const {
        o.language = "English";
        o.dataDir = (dir / data).string();
        o.reportFile = (dir / (run + ".json")).string();
    }
};
