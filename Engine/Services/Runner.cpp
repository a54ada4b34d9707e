#include "Engine/Services/Runner.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <time.h>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Input/SdlInputSource.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Platform/SdlEvents.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Resources/SceneManager.h"
#include "Engine/Services/Adverts.h"
#include "Engine/Services/Application.h"
#include "Engine/Services/Localization.h"
#include "Engine/Services/RunReport.h"
#include "Engine/UI/ServiceOverlays.h"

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

// SDL falls back to a window nobody sees when there is no display; for the player
// that is no window at all. Asking for such a driver by name (tests) is honoured.
bool OnAScreen(std::string& why) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked) return true;
    why = "no display, only SDL's " + name + " video driver";
    return false;
}

std::uint64_t SystemSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// One file under two spellings ("F" and "./F", or a link to it): by identity when both exist,
// else by the path each would resolve to.
bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    std::error_code ecA, ecB;
    const fs::path pa = fs::weakly_canonical(a, ecA), pb = fs::weakly_canonical(b, ecB);
    return !ecA && !ecB && pa == pb;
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
           "  --screenshot FILE    write a PNG of the last frame at exit\n"
           "  --language NAME      language of the game's text (default: the system's)\n"
           "  --no-ads             never show adverts\n"
           "  --touch              run as on a phone: the game steers with the touch layer\n"
           "  --window WxH         window size in pixels (headless: the screenshot's), like 1200x540\n"
           "                       for a phone held sideways; kept over the window-scale setting\n"
           "  --log-level LEVEL    debug, info, error or none (default info)\n"
           "  --assets DIR         assets root (default: the source tree's Assets)\n"
           "Exit codes: 0 done, 1 the run could not start (or its report or screenshot could not\n"
           "be written), 2 bad command line.\n";
}

namespace {

constexpr int kMinWindowSide = 160;
constexpr int kMaxWindowSide = 8192;

// "WxH", both sides whole numbers within the limits.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    std::uint64_t w = 0, h = 0;
    if (!ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h)) return false;
    if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace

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
        else if (arg == "--screenshot") ok = value(out.screenshotFile);
        else if (arg == "--language") ok = value(out.language);
        else if (arg == "--no-ads") ok = flag(out.noAds);
        else if (arg == "--touch") ok = flag(out.touch);
        else if (arg == "--window") {
            std::string size;
            ok = value(size);
            if (ok && !ParseWindowSize(size, out.windowWidth, out.windowHeight)) {
                error = "--window needs a size like 1280x720 (each side " + std::to_string(kMinWindowSide) + " to " +
                        std::to_string(kMaxWindowSide) + " pixels), not '" + size + "'";
                ok = false;
            }
        }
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
    if (!out.inputFile.empty() && !out.recordFile.empty() && SameFile(out.inputFile, out.recordFile)) {
        error = "--input and --record name the same file";
        return false;
    }
    // A language is a name in the text folder, never a way out of it.
    if (out.language.find_first_of("/\\") != std::string::npos || out.language.find("..") != std::string::npos) {
        error = "--language takes a language name (like English), not a path: '" + out.language + "'";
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
    // Appended piece by piece: gcc 12 reports a false array-bounds warning for the chain of
    // temporaries a single expression makes here.
    std::string banner = "floorbound ";
    banner += FLOORBOUND_VERSION;
    banner += ", seed " + std::to_string(seed_) + ", data in " + dataDir;
    Log::Info(banner);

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

    LoadSettings(world);
    return true;
}

void Runner::LoadSettings(World& world) {
    // Bad settings are the content's fault, not the player's: logged, and the run goes on with the defaults.
    const std::string physics = ResourceStore::AssetFile("Settings/Physics.json");
    if (std::filesystem::exists(physics)) PhysicsSettings::project().LoadFile(physics);
    if (!options_.language.empty()) world.GetSystem<Localization>().SetLanguage(options_.language);
    if (options_.noAds) world.GetSystem<Adverts>().SetEnabled(false);
    if (options_.touch) world.GetSystem<Application>().SetPlatform(Platform::Android);
    // At log level debug the game may draw its debug lines (sight lines and the like).
    world.GetSystem<RenderSystem>().SetDebugDrawing(options_.logLevel == LogLevel::Debug);
    world.GetSystem<ServiceOverlays>();  // the games service's screens and the advert card show whenever raised
}

std::unique_ptr<Window> Runner::OpenOutput(World& world) {
    if (!options_.headless) {
        std::string error;
        WindowOptions windowOptions;
        if (options_.windowWidth > 0) {
            windowOptions.width = options_.windowWidth;
            windowOptions.height = options_.windowHeight;
            windowOptions.keepSize = true;
        }
        auto window = Window::Open(windowOptions, error);
        if (window && !OnAScreen(error)) window.reset();
        if (window && world.GetSystem<RenderSystem>().AttachWindow(*window)) {
            auto& input = world.GetSystem<Input>();
            input.AddSource<SdlInputSource>(&input);
            // The game pauses itself when the player looks away: another window, minimised, a phone's home.
            Application& app = world.GetSystem<Application>();
            AddSdlEventHook(*window, [&app](const SDL_Event& e) {
                if (e.type == SDL_APP_WILLENTERBACKGROUND) app.SetFocused(false);
                if (e.type == SDL_APP_DIDENTERFOREGROUND) app.SetFocused(true);
                if (e.type != SDL_WINDOWEVENT) return;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    app.SetFocused(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.SetFocused(true);
            });
            world.GetSystem<AudioSystem>().OpenDevice();
            return window;
        }
        Log::Info("no window" + (error.empty() ? std::string() : " (" + error + ")") + ": running headless");
    }
    // Without a window nothing draws while a scene reads, and a replay must not
    // depend on the disk: scene swaps wait for their read.
    world.GetSystem<SceneManager>().SetWaitForReads(true);
    // Drawing costs; a headless run pays for it only when someone wants the picture, and then
    // only once: each frame keeps its draw list, and the screenshot draws the last one at exit.
    // --window sizes that picture (and what is laid out over it) as a window of that size would.
    RenderSystem& render = world.GetSystem<RenderSystem>();
    if (!options_.screenshotFile.empty() || options_.windowWidth > 0)
        render.UseNoOutput(options_.windowWidth > 0 ? options_.windowWidth : 1280,
                           options_.windowHeight > 0 ? options_.windowHeight : 720);
    if (options_.screenshotFile.empty()) render.SetBuildsUnseenFrames(false);
    return nullptr;
}

bool Runner::FrameLoopDone(World& world) const {
    return (options_.frames && world.time().frameCount >= *options_.frames) ||
           world.GetSystem<Application>().quitRequested() || g_interrupted;
}

namespace {

#if defined(CLOCK_THREAD_CPUTIME_ID) && defined(CLOCK_PROCESS_CPUTIME_ID)
double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
// Processor time of the calling thread: what a frame costs, without the waits for the display.
double ThreadCpuMs() { return CpuMs(CLOCK_THREAD_CPUTIME_ID); }
// Processor time of the whole process, every thread.
double ProcessCpuMs() { return CpuMs(CLOCK_PROCESS_CPUTIME_ID); }
#else
// No processor clocks: the frame's wall time, and no whole-process figure.
double ThreadCpuMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
double ProcessCpuMs() { return 0; }
#endif

}  // namespace

void Runner::StepTimed(World& world) {
    const double start = ThreadCpuMs();
    if (!processStartMs_) processStartMs_ = ProcessCpuMs();
    world.Step();
    RunReport& report = world.GetSystem<RunReport>();
    report.AddFrameTime(ThreadCpuMs() - start);
    report.SetProcessTime(ProcessCpuMs() - *processStartMs_);
}

void Runner::RunHeadless(World& world) {
    while (!FrameLoopDone(world)) StepTimed(world);
}

void Runner::RunWindowed(World& world, Window& window) {
    // The world steps at exactly 60 Hz of wall time, whatever the display's rate: the wall
    // clock only decides when the next step is due, the world never reads it. Each step
    // draws and presents its frame, and the present waits for vsync.
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    const Seconds step(Time::kFrameStepExact);
    const Seconds maxBehind = step * kMaxCatchUpFrames;
    Seconds behind = step;  // the first frame is due at once
    auto last = Clock::now();
    while (!FrameLoopDone(world)) {
        const auto now = Clock::now();
        behind = std::min<Seconds>(behind + (now - last), maxBehind);
        last = now;
        if (behind < step) {
            std::this_thread::sleep_for(step - behind);
            continue;
        }
        for (; behind >= step && !FrameLoopDone(world); behind -= step) {
            window.PumpEvents();
            if (window.quitRequested()) return;
            StepTimed(world);
            window.EndFrame();  // the render system ends it when it draws; this covers a frame it did not
        }
    }
}

Runner::SceneLoader& Runner::DefaultSceneLoader() {
    static SceneLoader loader = LoadSceneDocument;
    return loader;
}

void Runner::SetDefaultSceneLoader(SceneLoader loader) {
    DefaultSceneLoader() = loader ? std::move(loader) : SceneLoader(LoadSceneDocument);
}

bool Runner::LoadSceneDocument(World& world, const RunOptions& options) {
    SceneManager& scenes = world.GetSystem<SceneManager>();
    return options.sceneFile.empty() ? scenes.LoadScene(options.scene) : scenes.LoadSceneFile(options.sceneFile);
}

int Runner::Run() {
    Log::SetLevel(options_.logLevel);
    Log::ResetCounts();
    seed_ = options_.seed ? *options_.seed : SystemSeed();
    // The assets root and the project's physics settings are global: put them back after.
    const std::string assetsRoot = ResourceStore::assetsRoot();
    const PhysicsSettings physics = PhysicsSettings::project();
    int code = kRunOk;
    {
        World world;
        world.random().Seed(seed_);
        InterruptGuard interrupts;
        std::unique_ptr<Window> window;  // declared after the world: it closes first
        bool started = Setup(world);
        if (started) {
            window = OpenOutput(world);
            started = loader_(world, options_);
        }
        if (!started) {
            code = kRunFailed;
        } else {
            if (window) RunWindowed(world, *window);
            else RunHeadless(world);
            const auto& failures = world.GetSystem<Application>().runFailures();
            if (!window && !failures.empty()) {
                Log::Error("the run failed: " + failures.front() +
                           (failures.size() > 1 ? " (and " + std::to_string(failures.size() - 1) + " more)" : ""));
                code = kRunFailed;
            }
            if (!options_.screenshotFile.empty() &&
                !world.GetSystem<RenderSystem>().SaveScreenshot(options_.screenshotFile))
                code = kRunFailed;
        }
        Log::Info("ran " + std::to_string(world.time().frameCount) + " frames");
        world.GetSystem<Input>().StopRecording();
        if (!options_.reportFile.empty() && !world.GetSystem<RunReport>().Write(options_.reportFile))
            code = kRunFailed;
    }
    Log::CloseFile();
    ResourceStore::SetAssetsRoot(assetsRoot);
    PhysicsSettings::project() = physics;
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
