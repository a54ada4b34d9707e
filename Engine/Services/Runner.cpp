#include "Engine/Services/Runner.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Input/SdlInputSource.h"
#include "Engine/Platform/Window.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Resources/SceneManager.h"
#include "Engine/Services/Application.h"
#include "Engine/Services/RunReport.h"

namespace engine {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;
extern "C" void OnInterrupt(int) { g_interrupted = 1; }

// Ctrl-C ends the run after the current frame, so the report and recording still get written.
class InterruptGuard {
public:
    InterruptGuard() {
        g_interrupted = 0;
        int_ = std::signal(SIGINT, OnInterrupt);
        term_ = std::signal(SIGTERM, OnInterrupt);
    }
    ~InterruptGuard() {
        std::signal(SIGINT, int_);
        std::signal(SIGTERM, term_);
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    void (*int_)(int);
    void (*term_)(int);
};

bool ParseCount(const std::string& text, std::uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

std::uint64_t SystemSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

std::string RunUsage() {
    return "usage: floorbound [options]\n"
           "  --help               this text\n"
           "  --version            the version\n"
           "  --headless           no window, no audio device; the same frame loop\n"
           "  --scene NAME         start scene, from Assets/Scenes/NAME.json (default MainScreen)\n"
           "  --scene-file PATH    start scene from a document file\n"
           "  --frames N           quit after N frames\n"
           "  --seed N             seed of the game's random generator (default: drawn at start)\n"
           "  --data-dir DIR       persistent-data directory (saves, floorbound.log)\n"
           "  --input FILE         play scripted input from FILE\n"
           "  --record FILE        record the input of the run to FILE (same format)\n"
           "  --report FILE        write a JSON report of the run at exit\n"
           "  --log-level LEVEL    debug, info, error or none (default info)\n"
           "  --assets DIR         assets root (default: the source tree's Assets)\n"
           "Exit codes: 0 done, 1 the run could not start, 2 bad command line.\n";
}

bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& out, std::string& error) {
    out = RunOptions{};
    bool sawScene = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0)
            if (auto eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg.resize(eq);
            }
        auto flag = [&](bool& target) {
            if (inlineValue) {
                error = arg + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        auto value = [&](std::string& target) {
            if (inlineValue) target = *inlineValue;
            else if (i + 1 < args.size()) target = args[++i];
            else {
                error = arg + " needs a value";
                return false;
            }
            if (target.empty()) {
                error = arg + " needs a non-empty value";
                return false;
            }
            return true;
        };
        auto count = [&](std::optional<std::uint64_t>& target) {
            std::string text;
            if (!value(text)) return false;
            std::uint64_t n = 0;
            if (!ParseCount(text, n)) {
                error = arg + " needs a whole number, not '" + text + "'";
                return false;
            }
            target = n;
            return true;
        };

        bool ok = true;
        if (arg == "--help" || arg == "-h") ok = flag(out.help);
        else if (arg == "--version") ok = flag(out.version);
        else if (arg == "--headless") ok = flag(out.headless);
        else if (arg == "--scene") ok = value(out.scene), sawScene = true;
        else if (arg == "--scene-file") ok = value(out.sceneFile);
        else if (arg == "--frames") ok = count(out.frames);
        else if (arg == "--seed") ok = count(out.seed);
        else if (arg == "--data-dir") ok = value(out.dataDir);
        else if (arg == "--input") ok = value(out.inputFile);
        else if (arg == "--record") ok = value(out.recordFile);
        else if (arg == "--report") ok = value(out.reportFile);
        else if (arg == "--assets") ok = value(out.assetsDir);
        else if (arg == "--log-level") {
            std::string level;
            ok = value(level);
            if (ok && !Log::ParseLevel(level, out.logLevel)) {
                error = "--log-level must be debug, info, error or none, not '" + level + "'";
                ok = false;
            }
        } else {
            error = arg.rfind("-", 0) == 0 ? "unknown option '" + arg + "'" : "unexpected argument '" + arg + "'";
            ok = false;
        }
        if (!ok) return false;
    }
    if (sawScene && !out.sceneFile.empty()) {
        error = "--scene and --scene-file cannot be used together";
        return false;
    }
    if (!out.inputFile.empty() && out.inputFile == out.recordFile) {
        error = "--input and --record name the same file";
        return false;
    }
    return true;
}

bool Runner::Setup(World& world) {
    auto& app = world.GetSystem<Application>();
    if (!options_.dataDir.empty()) app.SetPersistentDataPath(options_.dataDir);
    const std::string& dataDir = app.persistentDataPath();
    std::string logPath = (std::filesystem::path(dataDir) / "floorbound.log").string();
    if (!Log::OpenFile(logPath)) Log::Error(logPath + ": cannot open the log file");
    Log::Info(std::string("floorbound ") + FLOORBOUND_VERSION + ", seed " + std::to_string(seed_) +
              ", data in " + dataDir);

    auto& report = world.GetSystem<RunReport>();
    report.SetSeed(seed_);

    if (!options_.assetsDir.empty() && !std::filesystem::is_directory(options_.assetsDir)) {
        Log::Error(options_.assetsDir + ": the assets root is not a directory");
        return false;
    }
    if (!options_.assetsDir.empty()) ResourceStore::SetAssetsRoot(options_.assetsDir);

    // Input first among the systems, so it is polled before anything reads it.
    auto& input = world.GetSystem<Input>();
    if (!options_.inputFile.empty()) {
        auto source = std::make_unique<ScriptedInputSource>();
        if (!source->Load(options_.inputFile)) return false;
        input.AddSource(std::move(source));
    }
    if (!options_.recordFile.empty() && !input.StartRecording(options_.recordFile)) return false;

    return loader_(world, options_);
}

bool Runner::LoadSceneDocument(World& world, const RunOptions& options) {
    SceneManager& scenes = world.GetSystem<SceneManager>();
    return options.sceneFile.empty() ? scenes.LoadScene(options.scene) : scenes.LoadSceneFile(options.sceneFile);
}

int Runner::Run() {
    Log::SetLevel(options_.logLevel);
    Log::ResetCounts();
    seed_ = options_.seed ? *options_.seed : SystemSeed();
    const std::string assetsRoot = ResourceStore::assetsRoot();  // the setter is global: put it back after
    int code = kRunOk;
    {
        World world;
        world.random().Seed(seed_);
        InterruptGuard interrupts;
        if (!Setup(world)) {
            code = kRunFailed;
        } else {
            std::unique_ptr<Window> window;
            if (!options_.headless) {
                std::string error;
                window = Window::Open(WindowOptions{}, error);
                if (window) world.GetSystem<Input>().AddSource<SdlInputSource>();
                else Log::Info("no window (" + error + "): running headless");
            }
            auto& app = world.GetSystem<Application>();
            // Windowed frames keep to the frame step on the wall clock; the world never reads it.
            const auto frameStep = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(Time::kFrameStepExact));
            auto nextFrame = std::chrono::steady_clock::now();
            while (!options_.frames || world.time().frameCount < *options_.frames) {
                if (window) window->PumpEvents();
                world.Step();
                if (window) {
                    window->EndFrame();
                    if (window->quitRequested()) break;
                    nextFrame += frameStep;
                    auto now = std::chrono::steady_clock::now();
                    if (nextFrame > now) std::this_thread::sleep_for(nextFrame - now);
                    else nextFrame = now;  // fell behind: do not rush to catch up
                }
                if (app.quitRequested() || g_interrupted) break;
            }
        }
        Log::Info("ran " + std::to_string(world.time().frameCount) + " frames");
        world.GetSystem<Input>().StopRecording();
        if (!options_.reportFile.empty() && !world.GetSystem<RunReport>().Write(options_.reportFile) &&
            code == kRunOk)
            code = kRunFailed;
    }
    Log::CloseFile();
    ResourceStore::SetAssetsRoot(assetsRoot);
    return code;
}

int RunMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(args, options, error)) {
        err << "floorbound: " << error << "\n(floorbound --help lists the options)\n";
        return kRunUsage;
    }
    if (options.help) {
        out << RunUsage();
        return kRunOk;
    }
    if (options.version) {
        out << "floorbound " << FLOORBOUND_VERSION << "\n";
        return kRunOk;
    }
    return Runner(std::move(options)).Run();
}

}  // namespace engine
