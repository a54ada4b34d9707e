// A firing range of 300 projectiles in flight: 12 automatic launchers, each firing a dart every
// 0.05 s at 20 units a second into a wall 25 units away (1.25 s of flight, so 12 x 20 x 1.25 =
// 300 in the air once it is running), the darts removed as they hit it and new ones copied from
// their template every frame. Next to it, the same 300 moving sensor bodies and the wall stepped
// in bare Box2D, with no copying and no removing.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Resources/ResourceStore.h"
#include "Scripts/CombatSystem2D/AutomaticLauncherController.h"
#include "Scripts/CombatSystem2D/ProjectileGameObject.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kLaunchers = 12;
constexpr float kRate = 0.05f;
constexpr float kSpeed = 20;
constexpr float kWallX = 0;
constexpr float kLauncherX = -25;
constexpr int kWarmUpFrames = 150;  // until the first darts reach the wall and the count is steady
constexpr int kFrames = 240;
constexpr int kInFlight = 300;

constexpr const char* kDart = R"({ "objects": [ { "name": "Dart", "layer": 17, "components": [
    { "type": "Rigidbody2D", "fields": { "gravityScale": 0, "freezeRotation": true } },
    { "type": "CircleCollider2D", "fields": { "radius": 0.15, "isTrigger": true } },
    { "type": "BasicProjectileController", "fields": { "autoDesactivationDelay": 4 } } ] } ] })";

// The dart's template in an assets folder of its own, for as long as the benchmark runs.
class DartAssets {
public:
    DartAssets() : previous_(ResourceStore::assetsRoot()) {
        fs::create_directories(dir_ / "Resources" / "Bench");
        std::ofstream(dir_ / "Resources" / "Bench" / "Dart.json") << kDart;
        ResourceStore::SetAssetsRoot(dir_.string());
    }
    ~DartAssets() {
        ResourceStore::SetAssetsRoot(previous_);
        fs::remove_all(dir_);
    }

private:
    fs::path dir_ = fs::temp_directory_path() / ("floorbound-rangedbench-" + std::to_string(::getpid()));
    std::string previous_;
};

void BuildRange(World& w) {
    Object* wall = w.CreateObject("Wall");
    wall->SetLayer(11);
    wall->transform().SetPosition({kWallX + 0.5f, 6});
    wall->AddComponent<BoxCollider2D>()->SetSize({1, 16});
    Object* holder = w.CreateObject("Holder");
    for (int i = 0; i < kLaunchers; ++i) {
        Object* o = w.CreateObject("Launcher");
        o->transform().SetPosition({kLauncherX, static_cast<float>(i)});
        auto* gun = o->AddComponent<AutomaticLauncherController>();
        gun->projectilePrefab = TemplateRef("Bench/Dart");
        gun->weaponHolder = holder;
        gun->weaponPrecision = 1;
        gun->shootRate = kRate;
        gun->shootForce = kSpeed;
        gun->targetLayerMask.value = 1u << 11;
        gun->Attack();
    }
}

double g_rangeSeconds = 0, g_bareSeconds = 0;
long g_rangeFrames = 0, g_bareFrames = 0;
double g_inFlight = 0;

void RangedRoom(benchmark::State& state) {
    DartAssets assets;
    for (auto _ : state) {
        state.PauseTiming();
        {
            World w;
            BuildRange(w);
            for (int f = 0; f < kWarmUpFrames; ++f) w.Step();
            state.ResumeTiming();
            auto t0 = std::chrono::steady_clock::now();
            for (int f = 0; f < kFrames; ++f) w.Step();
            g_rangeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            g_rangeFrames += kFrames;
            g_inFlight = static_cast<double>(w.FindAll<ProjectileGameObject>().size());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frame_us"] = g_rangeSeconds / static_cast<double>(g_rangeFrames) * 1e6;
    state.counters["in_flight"] = g_inFlight;
}

// The same 300 darts as sensor bodies at their speed, spread along their lanes, and the wall.
void RangedRoomBareBox2D(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            b2World w({0, 0});
            b2BodyDef wallDef;
            wallDef.position = {kWallX + 0.5f, 6};
            b2PolygonShape wallBox;
            wallBox.SetAsBox(0.5f, 8);
            w.CreateBody(&wallDef)->CreateFixture(&wallBox, 0);
            const int perLane = kInFlight / kLaunchers;
            for (int i = 0; i < kInFlight; ++i) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.fixedRotation = true;
                def.gravityScale = 0;
                const float along = static_cast<float>(i % perLane) / perLane * (kWallX - kLauncherX);
                def.position = {kLauncherX + along, static_cast<float>(i / perLane)};
                def.linearVelocity = {kSpeed, 0};
                b2Body* b = w.CreateBody(&def);
                b2CircleShape circle;
                circle.m_radius = 0.15f;
                b2FixtureDef fd;
                fd.shape = &circle;
                fd.isSensor = true;
                fd.density = 1;
                b->CreateFixture(&fd);
            }
            w.Step(1.0f / 60, 8, 3);
            state.ResumeTiming();
            auto t0 = std::chrono::steady_clock::now();
            for (int f = 0; f < kFrames; ++f) w.Step(1.0f / 60, 8, 3);
            g_bareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            g_bareFrames += kFrames;
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frame_us"] = g_bareSeconds / static_cast<double>(g_bareFrames) * 1e6;
}

BENCHMARK(RangedRoom)->Unit(benchmark::kMillisecond);
BENCHMARK(RangedRoomBareBox2D)->Unit(benchmark::kMillisecond);

}  // namespace
