// What drawing costs on the bundled floors and the menu: each scene is entered the way the game
// enters it, played until the hero stands at the entry portal, then drawn into a 1280x720
// software canvas while the camera follows a fixed path (the menu's camera stays put).
//
// Per frame (medians over the path, p99 where it says so):
//   commands   draw commands in the frame's list
//   onScreen   of those, the ones inside the viewport
//   drawn      commands the canvas draws: the on-screen ones less those later opaque quads hide
//   quads      quads it sends for them: a block of one tile side by side goes as one
//   calls      drawing calls into the renderer (the background fill and the geometry batches)
//   build_ms   processor time of the render system's pass: visibility, sorting, the draw list
//   frame_ms   that and the canvas drawing the list into pixels
//   floor_ms   processor time of drawing only the on-screen commands: what the picture costs at
//              least on this canvas
//   opaque, blended   pixels the drawn quads fill without and with blending, in screens (1 = the
//              viewport once; a turned quad counts its box). A rasteriser's cost follows these,
//              blended pixels costing it more than opaque ones
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderBackend.h"
#include "Engine/Render/RenderSystem.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Resources/SceneManager.h"
#include "Engine/Services/Adverts.h"
#include "Engine/Services/Application.h"
#include "Engine/Services/Localization.h"
#include "Scripts/Game/SceneHelper.h"
#include "Scripts/Game/SceneId.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSettleFrames = 420;  // past a floor's entry sequence
constexpr int kPathFrames = 600;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Rank(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size())));
    return v[std::min(v.size(), std::max<std::size_t>(i, 1)) - 1];
}

bool OnScreen(const DrawCommand& c, const RectInt& vp) {
    float x0 = c.x, y0 = c.y, x1 = c.x + c.w, y1 = c.y + c.h;
    if (c.angle != 0) {  // a turned quad: the circle about its pivot through its farthest corner
        const float px = c.x + c.pivotX, py = c.y + c.pivotY;
        const float r = std::hypot(std::max(std::fabs(x0 - px), std::fabs(x1 - px)),
                                   std::max(std::fabs(y0 - py), std::fabs(y1 - py)));
        x0 = px - r, x1 = px + r, y0 = py - r, y1 = py + r;
    }
    return x1 > float(vp.x) && x0 < float(vp.x + vp.w) && y1 > float(vp.y) && y0 < float(vp.y + vp.h);
}

bool EnterScene(World& world, const std::string& scene, const std::string& dataDir) {
    world.GetSystem<Application>().SetPersistentDataPath(dataDir);
    world.GetSystem<Localization>().SetLanguage("English");
    world.GetSystem<Adverts>().SetEnabled(false);
    world.random().Seed(1);
    const std::string physics = ResourceStore::AssetFile("Settings/Physics.json");
    if (std::filesystem::exists(physics)) PhysicsSettings::project().LoadFile(physics);
    world.GetSystem<RenderSystem>().UseNoOutput(kWidth, kHeight);
    world.GetSystem<SceneManager>().SetWaitForReads(true);
    const auto id = ParseSceneId(scene);
    if (id && SceneHelper::IsFloor(*id)) {
        SceneHelper* helper = SceneHelper::instance();
        if (!helper || !helper->LoadScene(*id)) return false;
    } else if (!world.GetSystem<SceneManager>().LoadScene(scene)) {
        return false;
    }
    for (int f = 0; f < kSettleFrames; ++f) world.Step();
    return Camera::main(world) != nullptr;
}

void BM_Render(benchmark::State& state, const std::string& scene, bool moves) {
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("floorbound-render-bench-" + scene)).string();
    std::filesystem::remove_all(dataDir);
    Log::SetLevel(LogLevel::Error);
    std::vector<double> build, frame, floor, commands, onScreen, drawn, quads, calls, opaque, blended;
    for (auto _ : state) {
        World world;
        if (!EnterScene(world, scene, dataDir)) {
            state.SkipWithError(("cannot enter " + scene).c_str());
            break;
        }
        // The render system builds each frame's list; the canvas here draws it, timed on its own.
        RenderSystem& render = world.GetSystem<RenderSystem>();
        std::string error;
        auto canvas = MakeSoftwareBackend(kWidth, kHeight, error);
        auto floorCanvas = MakeSoftwareBackend(kWidth, kHeight, error);
        if (!canvas || !floorCanvas) {
            state.SkipWithError(error.c_str());
            break;
        }
        Transform& camera = Camera::main(world)->transform();
        const Vec3 start = camera.position();
        render.Render(world);
        canvas->Draw(render.lastDrawList());  // textures uploaded before the path
        for (int f = 0; f < kPathFrames; ++f) {
            if (moves)  // right at a run's pace, bobbing as the hero jumps
                camera.SetPosition({start.x + 0.1f * float(f), start.y + 1.5f * std::sin(float(f) * 0.05f), start.z});
            const double t0 = ThreadCpuMs();
            render.Render(world);
            const double t1 = ThreadCpuMs();
            const DrawList& list = render.lastDrawList();
            canvas->Draw(list);
            const double t2 = ThreadCpuMs();
            DrawList visible;
            visible.outputWidth = list.outputWidth;
            visible.outputHeight = list.outputHeight;
            visible.viewport = list.viewport;
            visible.background = list.background;
            visible.backgroundHidden = list.backgroundHidden;
            visible.textures = list.textures;
            for (const DrawCommand& c : list.commands)
                if (OnScreen(c, list.viewport)) visible.commands.push_back(c);
            const RenderStats& drew = canvas->stats();
            const double screen = double(list.viewport.w) * double(list.viewport.h);
            const double t3 = ThreadCpuMs();
            floorCanvas->Draw(visible);
            const double t4 = ThreadCpuMs();
            build.push_back(t1 - t0);
            frame.push_back(t2 - t0);
            floor.push_back(t4 - t3);
            commands.push_back(double(drew.commands));
            calls.push_back(double(drew.calls));
            drawn.push_back(double(drew.commands - drew.hidden));
            quads.push_back(double(drew.quads));
            onScreen.push_back(double(visible.commands.size()));
            opaque.push_back(drew.opaqueFill / screen);
            blended.push_back(drew.blendedFill / screen);
        }
    }
    std::filesystem::remove_all(dataDir);
    state.counters["commands"] = Rank(commands, 0.5);
    state.counters["onScreen"] = Rank(onScreen, 0.5);
    state.counters["drawn"] = Rank(drawn, 0.5);
    state.counters["quads"] = Rank(quads, 0.5);
    state.counters["calls"] = Rank(calls, 0.5);
    state.counters["build_ms"] = Rank(build, 0.5);
    state.counters["build_p99_ms"] = Rank(build, 0.99);
    state.counters["frame_ms"] = Rank(frame, 0.5);
    state.counters["frame_p99_ms"] = Rank(frame, 0.99);
    state.counters["floor_ms"] = Rank(floor, 0.5);
    state.counters["floor_p99_ms"] = Rank(floor, 0.99);
    state.counters["opaque"] = Rank(opaque, 0.5);
    state.counters["blended"] = Rank(blended, 0.5);
}

// The menu, then every bundled floor in its number's order.
[[maybe_unused]] const bool registered = [] {
    std::vector<std::pair<int, std::string>> floors;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(ResourceStore::AssetFile("Scenes"), ec)) {
        const std::string name = e.path().stem().string();
        if (e.path().extension() != ".json" || name.rfind("Floor", 0) != 0) continue;
        const auto id = ParseSceneId(name);
        if (id && SceneHelper::IsFloor(*id)) floors.emplace_back(static_cast<int>(*id), name);
    }
    std::sort(floors.begin(), floors.end());
    auto add = [](const std::string& scene, bool moves) {
        benchmark::RegisterBenchmark(("Render/" + scene).c_str(), BM_Render, scene, moves)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    };
    add("MainScreen", false);
    for (const auto& [id, name] : floors) add(name, true);
    return true;
}();

}  // namespace
