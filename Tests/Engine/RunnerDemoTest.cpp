/*
 * Runs a small physics scene, and then the game's start scene, through the headless Runner and
 * checks the JSON report each run leaves. The physics scene is loaded once from a builder function
 * and once from a file, and both must give the same figures. Report() reads what Run() has written
 * to the fixture's temporary directory, so it is of use only after a run has finished.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Services/Runner.h"
#include "Scripts/Demo/DemoReport.h"
#include "Tests/TempPath.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The scene of Tests/Fixtures/demo.json, built in code: a body falls onto the
// ground through a trigger volume, and a routine counts seconds.
bool BuildDemo(World& w, const RunOptions&) {
    w.SetActiveSceneName("Demo");
    w.BeginConstruction();
    auto box = [&](const char* name, Vec3 at, Vec2 size) {
        Object* o = w.CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    };
    // The ground's top is at y = 0.5, so a body one unit tall comes to rest with its centre at
    // 1.0.
    box("Ground", {0, 0, 0}, {20, 1});
    // The zone spans y 0.5 to 2.5. The body starts above it, enters once, and at rest fills 0.5 to
    // 1.5, so it never leaves.
    Object* zone = box("TriggerZone", {0, 1.5f, 0}, {4, 2});
    zone->GetComponent<BoxCollider2D>()->SetTrigger(true);
    auto* counter = zone->AddComponent<Demo::TriggerCounter>();
    Object* body = w.CreateObject("Body");
    body->transform().SetPosition({0, 6, 0});
    // Kept from turning, the box lands flat; tilted, it would rest at another height.
    body->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    body->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    auto* clock = w.CreateObject("Clock")->AddComponent<Demo::SecondsCounter>();
    auto* report = w.CreateObject("Demo")->AddComponent<Demo::DemoReport>();
    report->body = body;
    report->trigger = counter;
    report->clock = clock;
    w.EndConstruction();
    return true;
}

}  // namespace

class RunnerDemo : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestTempPath("floorbound_runner_demo");
        // Also cleared up front, so that a report left by an interrupted run cannot be read as
        // this one's.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    RunOptions Options(std::uint64_t frames) const {
        RunOptions o;
        o.headless = true;
        o.frames = frames;
        o.seed = 5;
        o.dataDir = (dir / "data").string();
        o.reportFile = (dir / "report.json").string();
        o.logLevel = LogLevel::None;
        return o;
    }
    nlohmann::json Report() const {
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in);
    }
    fs::path dir;
};

// The same scene built in code and read from Tests/Fixtures/demo.json by the document loader.
TEST_F(RunnerDemo, ReportShowsTheBodyTheTriggerAndTheRoutine) {
    for (bool fromDocument : {false, true}) {
        SCOPED_TRACE(fromDocument ? "demo.json" : "built in code");
        // 300 frames are five seconds at 60 a second: long enough for the body to settle, and one
        // frame short of a fifth tick at frame 301.
        RunOptions o = Options(300);
        if (fromDocument) o.sceneFile = std::string(FLOORBOUND_FIXTURES) + "/demo.json";
        Runner runner(o);
        if (!fromDocument) runner.SetSceneLoader(BuildDemo);
        ASSERT_EQ(runner.Run(), kRunOk);

        nlohmann::json r = Report();
        EXPECT_EQ(r["frames"], 300);
        EXPECT_EQ(r["errorCount"], 0);
        const auto& demo = r["demo"];
        EXPECT_NEAR(demo["bodyY"].get<double>(), 1.0, 0.05) << "resting on the ground";
        EXPECT_EQ(demo["triggerEntries"], 1);
        EXPECT_EQ(demo["triggerExits"], 0) << "it comes to rest inside the volume";
        // Started in frame 1; a one-second wait resumes at frames 61, 121, 181, 241.
        EXPECT_EQ(demo["routineTicks"], 4);
    }
}

TEST_F(RunnerDemo, TheStartSceneRunsCleanly) {
    // With neither a scene file nor a loader set, the runner opens its own start scene.
    ASSERT_EQ(Runner(Options(30)).Run(), kRunOk);
    nlohmann::json r = Report();
    EXPECT_EQ(r["activeScene"], "MainScreen");
    EXPECT_EQ(r["frames"], 30);
    EXPECT_EQ(r["errorCount"], 0);
    EXPECT_GT(r["objectCount"].get<int>(), 0);
}
