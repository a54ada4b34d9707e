// Frame cost of the core: N objects of M components each ticking, a share of
// them running routines, and a broadcast to an interface every frame.
#include <benchmark/benchmark.h>

#include "Engine/Core/World.h"

using namespace engine;

namespace {

struct IPing {
    virtual ~IPing() = default;
    virtual void Ping() = 0;
};

// Being an IPing as well as a Component is what lets the broadcast's FindAll<IPing> reach it.
struct Ticker : Component, IPing {
    float acc = 0;
    int pings = 0;
    void Update() override { acc += world().time().deltaTime; }
    void Ping() override { ++pings; }
};

struct Idle : Component {};

struct Walker : Component {
    float x = 0;
    void Start() override { StartRoutine(Walk()); }
    // Never finishes, so each started Walker keeps one routine in runningCount for the life of its
    // world.
    Routine Walk() {
        for (;;) {
            co_await Wait(0.1f);
            x += 1;
            co_await NextFrame();
        }
    }
};

// Repeats the lookup each frame on purpose, so that the cost of GetComponent is part of the
// measured frame.
struct Looker : Component {
    Ticker* found = nullptr;
    void LateUpdate() override { found = GetComponent<Ticker>(); }
};

void BuildScene(World& w, int objects, int componentsPerObject) {
    for (int i = 0; i < objects; ++i) {
        Object* o = w.CreateObject("O" + std::to_string(i));
        o->AddComponent<Ticker>();
        // Starts at 1 because the Ticker is the first component. Four components give a Ticker,
        // Looker, Walker and Idle; eight give three Lookers, two Walkers and two Idles, so 1000
        // objects run 2000 routines.
        for (int c = 1; c < componentsPerObject; ++c) {
            switch (c % 3) {
                case 0: o->AddComponent<Idle>(); break;
                case 1: o->AddComponent<Looker>(); break;
                default: o->AddComponent<Walker>(); break;
            }
        }
    }
}

void BM_Frame(benchmark::State& state) {
    World w;
    BuildScene(w, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Takes the first step, with its Start calls, out of the timing.
    w.Step();
    for (auto _ : state) {
        w.Step();
        for (IPing* p : w.FindAll<IPing>()) p->Ping();  // one broadcast per frame
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.counters["components"] = static_cast<double>(state.range(0) * state.range(1));
    state.counters["routines"] = static_cast<double>(w.routines().runningCount());
}
BENCHMARK(BM_Frame)->Args({100, 4})->Args({1000, 4})->Args({1000, 8})->Unit(benchmark::kMicrosecond);

void BM_CreateAndRemove(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            Object* o = w.CreateObject("Shot");
            o->AddComponent<Ticker>();
            // The object is destroyed before any step has run on it, so an iteration measures 100
            // creations and removals plus one step.
            w.Destroy(o);
        }
        w.Step();
    }
}
BENCHMARK(BM_CreateAndRemove)->Unit(benchmark::kMicrosecond);

}  // namespace

