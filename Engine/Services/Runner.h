#pragma once
// The game's command line and frame loop, kept out of App/ so tests can run it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"

namespace engine {

class Window;
class World;

struct RunOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string scene = "MainScreen";
    std::string sceneFile;                 // a document path; wins over `scene`
    std::optional<std::uint64_t> frames;   // run until quit when absent
    std::optional<std::uint64_t> seed;     // drawn from the system when absent
    std::string dataDir, inputFile, recordFile, reportFile, assetsDir;
    std::string screenshotFile;            // a PNG of the last frame, written at exit
    std::string language;                  // the text's language; the system's when empty
    bool noAds = false;
    bool touch = false;                    // the running system reports itself as a phone
    int windowWidth = 0, windowHeight = 0; // --window WxH: the window's (headless: the picture's) size; 0: default
    LogLevel logLevel = LogLevel::Info;
};

// Exit codes: 0 a finished run, 1 a run that could not start (a scene or file
// that failed to load) or whose report or screenshot could not be written,
// 2 a bad command line.
enum RunExit : int { kRunOk = 0, kRunFailed = 1, kRunUsage = 2 };

// Parses the arguments after the program name; false with `error` set on an
// unknown option, a missing or bad value.
bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& out, std::string& error);
std::string RunUsage();

class Runner {
public:
    // Builds the start scene; false when it could not (and the error is logged).
    using SceneLoader = std::function<bool(World&, const RunOptions&)>;

    explicit Runner(RunOptions options) : options_(std::move(options)) {}
    // Sets up the world, opens the window (or not), loads the start scene, runs
    // the frames, then writes the screenshot and the report.
    int Run();

    // Replaces the document loader, for tests that build their scene in code.
    void SetSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
    // Loads --scene-file, or else --scene, through the scene manager.
    static bool LoadSceneDocument(World& world, const RunOptions& options);
    // The game may put its own start in place of LoadSceneDocument (for
    // instance, to enter a floor through its loading routine); registered from
    // a static initialiser, used by every runner made afterwards.
    static void SetDefaultSceneLoader(SceneLoader loader);
    // The start every runner made now uses (a test may wrap it to add to the world first).
    static SceneLoader defaultSceneLoader() { return DefaultSceneLoader(); }

    // At most this many frames are stepped to catch up with the wall clock;
    // a longer stall (a dragged window, a breakpoint) is dropped, not replayed.
    static constexpr int kMaxCatchUpFrames = 4;

private:
    static SceneLoader& DefaultSceneLoader();
    bool Setup(World& world);
    void LoadSettings(World& world);
    // The window when one opens (drawn into by the render system), else null: headless.
    std::unique_ptr<Window> OpenOutput(World& world);
    bool FrameLoopDone(World& world) const;
    void RunHeadless(World& world);
    // Steps one frame, noting its processor time for the report.
    void StepTimed(World& world);
    void RunWindowed(World& world, Window& window);
    RunOptions options_;
    SceneLoader loader_ = DefaultSceneLoader();
    std::uint64_t seed_ = 0;
    std::optional<double> processStartMs_;  // the process's processor time when the first frame began
};

// main(): parses, prints help, version and usage errors, runs.
int RunMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace engine
