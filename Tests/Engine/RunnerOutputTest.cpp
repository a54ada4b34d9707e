// The runner's output and start-up: screenshots in both modes, the window loop
// (under SDL's dummy video driver), the fall-back without a display, and the
// settings read at start.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Render/Texture.h"
#include "Engine/Services/Adverts.h"
#include "Engine/Services/Localization.h"
#include "Engine/Services/Runner.h"
#include "Tests/TempPath.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// FLOORBOUND_FIXTURES is a macro holding a string literal; it is turned into a std::string first
// so that + can join the subfolder to it.
const std::string kFixtures = std::string(FLOORBOUND_FIXTURES) + "/Runner";

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name has to outlive this object. String
    // literals do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv, because the pointer getenv returns may not
        // survive a change to the environment. A variable that was unset leaves old_ empty, which
        // is different from one set to an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that did not exist before is removed again, not left as an empty string, so
        // later tests see the same environment.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after someone else had set it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Closes the window the way a player does, at a given frame.
class CloseWindowAt : public Component {
public:
    std::uint64_t frame = 0;
    void Update() override {
        // The test is for equality, so one quit event is pushed, not one on each later frame.
        if (world().time().frameCount != frame) return;
        SDL_Event e{};
        e.type = SDL_QUIT;
        // This only queues the event. The frame in progress finishes, and the run ends when the
        // window loop next reads its events.
        SDL_PushEvent(&e);
    }
};

// Gives each test an empty folder that holds the data, report and screenshots of its runs, with
// helpers to read them back. Runs in one test share the same data folder and report path, so
// anything to be checked about one run is read before the next one starts.
class RunnerOutput : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestTempPath("floorbound_output");
        // A run that was killed may have left files here, and a stale report or picture could pass
        // for new output.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The fixture scene: a tilted crate falling onto a strip of ground.
    RunOptions Shot(std::uint64_t frames, const std::string& png) {
        // The baseline that tests adjust: headless, with fixed seed, scene and output paths, so
        // two calls with the same arguments describe the same run. An empty png name asks for no
        // screenshot; otherwise the name is placed inside dir.
        RunOptions o;
        o.headless = true;
        o.frames = frames;
        o.seed = 77;
        o.assetsDir = kFixtures;
        o.sceneFile = kFixtures + "/Shot.json";
        o.dataDir = (dir / "data").string();
        o.reportFile = (dir / "report.json").string();
        o.screenshotFile = png.empty() ? std::string() : (dir / png).string();
        o.logLevel = LogLevel::None;
        return o;
    }
    nlohmann::json Report() const {
        std::ifstream in(dir / "report.json");
        // A missing or cut-off report makes parse throw, which gtest turns into a failure of the
        // test.
        return nlohmann::json::parse(in);
    }
    std::string Log() const { return Read(dir / "data" / "floorbound.log"); }
    // Reads in binary mode so that pictures can be compared byte for byte. A file that cannot be
    // opened gives an empty string, so a caller comparing two files should first check that one is
    // not empty.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    Pixels Png(const std::string& name) const {
        Pixels p;
        std::string error;
        // This check does not stop the test, so the result may be unfilled after a failure.
        // Callers assert the width and height before they sample pixels.
        EXPECT_TRUE(LoadPng((dir / name).string(), p, error)) << error;
        return p;
    }

    fs::path dir;
};

}  // namespace

TEST_F(RunnerOutput, HeadlessScreenshotsAreTheLastFrameAndRepeatExactly) {
    // Only the saved frame is drawn: the frames before it keep their draw lists and no pixels.
    Runner first(Shot(30, "a.png"));
    // Starts with the failing answer, so a loader that is never called cannot pass the check
    // below.
    bool drawsEveryFrame = true;
    // The loader runs once the world's systems are set up, which makes it the place to look at the
    // render mode. It then hands over to the standard scene loading.
    first.SetSceneLoader([&](World& w, const RunOptions& options) {
        drawsEveryFrame = w.GetSystem<RenderSystem>().mode() != RenderMode::Off;
        return Runner::LoadSceneDocument(w, options);
    });
    ASSERT_EQ(first.Run(), kRunOk);
    EXPECT_FALSE(drawsEveryFrame);
    ASSERT_EQ(Runner(Shot(30, "b.png")).Run(), kRunOk);
    // At 60 frames a second this is 2 seconds of falling, against half a second for the 30-frame
    // pictures.
    ASSERT_EQ(Runner(Shot(120, "late.png")).Run(), kRunOk);
    EXPECT_EQ(Report()["errorCount"], 0);

    const std::string a = Read(dir / "a.png");
    // Two missing files would both read as empty and compare equal, so the first is shown to exist
    // before the comparison.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(Read(dir / "b.png"), a) << "same seed, same frames: the same file";
    EXPECT_NE(Read(dir / "late.png"), a) << "the crate has fallen further by the last frame";

    Pixels p = Png("a.png");
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    const Color32 sky{0x10, 0x20, 0x30, 255};
    EXPECT_EQ(p.At(20, 20), sky);
    // 80 pixels a unit: the ground strip is the bottom 80 rows, its top quarter grass.
    EXPECT_EQ(p.At(640, 650), (Color32{40, 160, 60, 255}));
    // The strip covers rows 640 to 719. Its grass is the first 20 rows, 640 to 659, which hold row
    // 650 above; row 700 is in the soil below.
    EXPECT_EQ(p.At(640, 700), (Color32{110, 70, 40, 255}));
    int crate = 0;
    // Stopping at row 600 keeps the count clear of the ground. Each pixel of exactly the crate's
    // colour adds 1; the full face would be about 6400, so the limit of 3000 leaves room for the
    // tilt and for edge pixels of other shades.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 1280; ++x) crate += p.At(x, y) == Color32{230, 140, 40, 255};
    EXPECT_GT(crate, 3000) << "the crate is drawn (about 80x80 pixels)";
}

TEST_F(RunnerOutput, AWindowSizeSizesTheHeadlessPicture) {
    // A phone held sideways: the picture keeps its shape between bars, the world in it is the same.
    RunOptions o = Shot(30, "phone.png");
    // At a height of 540 a 16:9 picture is 960 wide, which leaves 240 columns, a bar of 120 on
    // each side. Column 60 is therefore inside the left bar and column 600 is the middle of the
    // picture.
    o.windowWidth = 1200;
    o.windowHeight = 540;
    ASSERT_EQ(Runner(o).Run(), kRunOk);
    const Pixels p = Png("phone.png");
    ASSERT_EQ(p.width, 1200);
    ASSERT_EQ(p.height, 540);
    EXPECT_EQ(p.At(60, 20), (Color32{0, 0, 0, 255}));  // the bar beside the 960x540 picture
    EXPECT_EQ(p.At(600, 20), (Color32{0x10, 0x20, 0x30, 255}));
    // The ground covers rows 480 to 539 at this scale, with 15 rows of grass, so row 525 is soil.
    EXPECT_EQ(p.At(600, 525), (Color32{110, 70, 40, 255}));  // 60 pixels a unit: the ground's bottom rows
}

TEST_F(RunnerOutput, AScreenshotNeedsAFrame) {
    // Zero frames is a valid count, but it leaves no last frame to save, so the run fails. The
    // report and the log are still written, and the checks below rely on both.
    EXPECT_EQ(Runner(Shot(0, "none.png")).Run(), kRunFailed);
    EXPECT_FALSE(fs::exists(dir / "none.png"));
    EXPECT_GE(Report()["errorCount"].get<int>(), 1);
    EXPECT_NE(Log().find("none.png"), std::string::npos) << Log();

    // The second way to fail: the frames run, but the target folder does not exist and is not
    // created for the picture. The file has another name here, so the log check cannot be met by
    // text from the first run.
    RunOptions o = Shot(5, "");
    o.screenshotFile = (dir / "no-such-dir" / "x.png").string();
    EXPECT_EQ(Runner(o).Run(), kRunFailed);
    EXPECT_NE(Log().find("x.png"), std::string::npos) << Log();
}

TEST_F(RunnerOutput, WindowRunSteppedInRealTimeDrawsWhatHeadlessDraws) {
    // Both variables must be set before the runner starts SDL and stay set until the run is over,
    // so they are declared ahead of the runner.
    ScopedEnv video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
    RunOptions o = Shot(24, "window.png");
    o.headless = false;
    // Stays false if the runner fell back to headless, in which case the timing below would mean
    // nothing.
    bool windowed = false;
    Runner runner(o);
    runner.SetSceneLoader([&](World& w, const RunOptions& options) {
        windowed = w.GetSystem<RenderSystem>().mode() == RenderMode::Window;
        return Runner::LoadSceneDocument(w, options);
    });
    // The clock also covers start-up and loading. That can only make the time longer, so the test
    // sets a lower limit and no upper one.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(runner.Run(), kRunOk) << Log();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The mode is known only after the loader has run, so the skip has to follow the run.
    if (!windowed) GTEST_SKIP() << "SDL has no dummy video driver here";

    // Read before the headless run below, which writes its report to the same path.
    EXPECT_EQ(Report()["frames"], 24);
    EXPECT_EQ(Report()["errorCount"], 0) << Log();
    // 24 frames have 23 gaps between them: 23/60 is about 0.383 s, less 0.02 s of tolerance, so at
    // least about 0.363 s.
    EXPECT_GE(seconds, 23.0 / 60.0 - 0.02) << "frames keep to 60 a second of wall time";
    ASSERT_EQ(Runner(Shot(24, "headless.png")).Run(), kRunOk);
    EXPECT_EQ(Png("window.png"), Png("headless.png")) << "one step is one simulated frame in either mode";
}

TEST_F(RunnerOutput, ClosingTheWindowEndsTheRunAndWritesTheReport) {
    ScopedEnv video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
    RunOptions o = Shot(600, "");
    o.headless = false;
    o.frames.reset();  // only the close ends it
    bool windowed = false;
    Runner runner(o);
    runner.SetSceneLoader([&](World& w, const RunOptions& options) {
        windowed = w.GetSystem<RenderSystem>().mode() == RenderMode::Window;
        if (!Runner::LoadSceneDocument(w, options)) return false;
        // Added after the scene has loaded, and only if it did. The component asks to close during
        // frame 6, so a report of 6 frames shows that this frame was completed and no seventh was
        // begun.
        w.CreateObject("Closer")->AddComponent<CloseWindowAt>()->frame = 6;
        return true;
    });
    ASSERT_EQ(runner.Run(), kRunOk);
    if (!windowed) GTEST_SKIP() << "SDL has no dummy video driver here";
    EXPECT_EQ(Report()["frames"], 6) << "the close is seen before the next frame";
}

TEST_F(RunnerOutput, WithoutADisplayTheRunSaysSoOnceAndGoesHeadless) {
    // SDL cannot start its video with a driver name it does not know, which stands for a machine
    // without a display.
    ScopedEnv video("SDL_VIDEODRIVER", "no-such-driver");
    RunOptions o = Shot(10, "fallback.png");
    o.headless = false;
    ASSERT_EQ(Runner(o).Run(), kRunOk);
    EXPECT_EQ(Report()["frames"], 10);
    EXPECT_EQ(Report()["errorCount"], 0) << "no display is not an error";
    // Kept in a variable because the headless run below uses the same data folder.
    const std::string log = Log();
    const auto first = log.find("running headless");
    ASSERT_NE(first, std::string::npos) << log;
    // The search resumes one character past the first hit, so it can find only a second message.
    EXPECT_EQ(log.find("running headless", first + 1), std::string::npos) << log;
    ASSERT_EQ(Runner(Shot(10, "headless.png")).Run(), kRunOk);
    EXPECT_EQ(Read(dir / "fallback.png"), Read(dir / "headless.png"));
}

TEST_F(RunnerOutput, TheGamesPhysicsSettingsAreInForTheRunOnly) {
    // A copy, not a reference: the project settings change during the run, and this has to keep
    // the earlier values.
    const PhysicsSettings before = PhysicsSettings::project();
    RunOptions o = Shot(1, "");
    o.assetsDir.clear();  // the game's own Assets
    o.sceneFile.clear();
    // Empty until the loader runs; the ASSERT_TRUE below guards every use of it.
    std::optional<PhysicsSettings> during;
    Runner runner(o);
    // Nothing is built, as the settings are all this test looks at. Returning true lets the run go
    // on with an empty world.
    runner.SetSceneLoader([&](World&, const RunOptions&) {
        during = PhysicsSettings::project();
        return true;
    });
    ASSERT_EQ(runner.Run(), kRunOk);
    EXPECT_EQ(Report()["errorCount"], 0) << Log();
    ASSERT_TRUE(during);

    const std::pair<const char*, int> layers[] = {
        {"Default", 0},       {"Player", 8},       {"Enemy", 9},   {"Ground", 10},  {"Wall", 11},       {"Ladder", 12},
        {"PlayerAttack", 13}, {"EnemyAttack", 14}, {"Pickup", 15}, {"Trigger", 16}, {"Projectile", 17},
    };
    for (const auto& [name, number] : layers) EXPECT_EQ(during->NameToLayer(name), number) << name;
    EXPECT_FALSE(during->Collides(15, 16)) << "pickups pass through triggers";
    EXPECT_TRUE(during->Collides(8, 10));
    EXPECT_TRUE(during->Collides(15, 8));
    // Gravity is the game's tuning: whatever the settings file says, not the engine's default.
    std::ifstream file(FLOORBOUND_SOURCE_DIR "/Assets/Settings/Physics.json");
    const auto settings = nlohmann::json::parse(file);
    EXPECT_FLOAT_EQ(during->gravity.x, settings["gravity"][0].get<float>());
    EXPECT_FLOAT_EQ(during->gravity.y, settings["gravity"][1].get<float>());
    // If the two gravities were equal, the comparison with the file would also pass for a run that
    // never read it.
    EXPECT_NE(during->gravity.y, before.gravity.y) << "the run's gravity is the file's, not the one before the run";

    // The runner object still exists here, so the old settings come back when Run ends, not when
    // the runner is destroyed.
    for (int layer = 0; layer < PhysicsSettings::kLayerCount; ++layer)
        EXPECT_EQ(PhysicsSettings::project().LayerToName(layer), before.LayerToName(layer)) << layer;
    EXPECT_TRUE(PhysicsSettings::project().Collides(15, 16) == before.Collides(15, 16));
}

TEST_F(RunnerOutput, BadSettingsAreReportedAndTheRunGoesOn) {
    // A folder of its own, holding the scene's two pictures, so the settings file is the only
    // thing wrong and exactly one error is expected.
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "Settings");
    fs::copy_file(kFixtures + "/crate.png", assets / "crate.png");
    fs::copy_file(kFixtures + "/ground.png", assets / "ground.png");
    // Three kinds of fault: a layer number that is refused, an ignore pair naming an unknown layer
    // in otherwise valid JSON, and a document that breaks off.
    const std::string cases[] = {
        "{ \"layers\": { \"Player\": 40 } }",
        "{ \"gravity\": [0, -9.81], \"ignore\": [[\"Pickup\", \"Nowhere\"]] }",
        "{ \"gravity\": ",
    };
    for (const std::string& text : cases) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the runner reads it. Opening it also empties the file of the case before.
        std::ofstream(assets / "Settings" / "Physics.json") << text;
        const std::string before = PhysicsSettings::project().LayerToName(8);
        RunOptions o = Shot(3, "");
        o.assetsDir = assets.string();
        std::string during = "(not run)";
        Runner runner(o);
        runner.SetSceneLoader([&](World& w, const RunOptions& options) {
            during = PhysicsSettings::project().LayerToName(8);
            return Runner::LoadSceneDocument(w, options);
        });
        EXPECT_EQ(runner.Run(), kRunOk) << text;
        EXPECT_EQ(Report()["frames"], 3) << text;
        // Still 1 in the second and third rounds, so errors are counted for each run and do not
        // add up.
        EXPECT_EQ(Report()["errorCount"], 1) << text;
        EXPECT_NE(Log().find("Settings/Physics.json"), std::string::npos) << Log();
        EXPECT_EQ(during, before) << "a broken file changes nothing: " << text;
    }
}

TEST_F(RunnerOutput, LanguageAndAdvertOptionsReachTheirServices) {
    struct Case {
        std::string language;
        bool noAds;
        int errors;
    };
    // The third language has no term table. It costs one error, yet the run still ends with
    // kRunOk.
    const Case cases[] = {{"Spanish", true, 0}, {"English", false, 0}, {"Klingon", false, 1}};
    for (const Case& c : cases) {
        RunOptions o = Shot(2, "");
        o.assetsDir.clear();  // the game's term tables
        o.language = c.language;
        o.noAds = c.noAds;
        std::string language;
        bool adsOn = c.noAds;  // the wrong answer until the loader reads it
        Runner runner(o);
        // The language and the adverts are already set up when the loader is called, so a scene
        // can rely on both while it is being built.
        runner.SetSceneLoader([&](World& w, const RunOptions&) {
            language = w.GetSystem<Localization>().language();
            adsOn = w.GetSystem<Adverts>().enabled();
            return true;
        });
        ASSERT_EQ(runner.Run(), kRunOk) << c.language;
        EXPECT_EQ(adsOn, !c.noAds) << c.language;
        EXPECT_EQ(Report()["errorCount"], c.errors) << c.language << "\n" << Log();
        if (c.errors == 0) {
            EXPECT_EQ(language, c.language);
        } else {
            EXPECT_NE(Log().find("Klingon"), std::string::npos) << Log();
            EXPECT_FALSE(language.empty()) << "an unknown language leaves the text in one we have";
        }
    }
}
