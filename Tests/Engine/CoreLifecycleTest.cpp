// Lifecycle calls: their order within a frame, creation order, activation and removal.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "Engine/Core/World.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

// Records the frame phases it sees through a routine and the tick calls.
class PhaseProbe : public Recorder {
public:
    void Start() override {
        Note("Start");
        StartRoutine(Loop());
    }
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            Note("Routine");
        }
    }
};

class OrderSystem : public System {
public:
    explicit OrderSystem(World&) {}
    Journal* journal = nullptr;
    void PollInput(World&) override { journal->push_back("input"); }
    void SwapScenes(World&) override { journal->push_back("scenes"); }
    void PhysicsStep(World&, float) override { journal->push_back("physics"); }
    void Animate(World&, float) override { journal->push_back("animate"); }
    void Render(World&) override { journal->push_back("render"); }
};

// Notes the scene that is active at its first tick.
class SceneProbe : public Recorder {
public:
    void Start() override { Note("Start in " + world().activeSceneName()); }
};

// Stands in for a finished background load: swaps the active scene and builds an object of it.
class SceneSwap : public System {
public:
    explicit SceneSwap(World&) {}
    Journal* journal = nullptr;
    bool pending = false;
    void SwapScenes(World& w) override {
        journal->push_back("scenes");
        if (!pending) return;
        pending = false;
        w.SetActiveSceneName("Floor");
        coretest::AddRecorder<SceneProbe>(w, w.CreateObject("Loaded"), *journal, "loaded");
    }
};

// A menu routine that makes a manager, as the loader does while the menu is still up.
class Maker : public Component {
public:
    Journal* journal = nullptr;
    Routine Make() {
        co_await NextFrame();
        coretest::AddRecorder<SceneProbe>(world(), world().CreateObject("Made"), *journal, "made");
    }
};

}  // namespace

TEST(CoreLifecycle, WhatARoutineMadeHasItsFirstTickBeforeTheNextSceneSwapInItsOwnScene) {
    Journal j;  // outlives the world, whose removal calls still write to it
    World w;
    w.SetActiveSceneName("Menu");
    auto& swap = w.GetSystem<SceneSwap>();
    swap.journal = &j;
    auto* maker = w.CreateObject("Maker")->AddComponent<Maker>();
    maker->journal = &j;
    maker->StartRoutine(maker->Make());
    w.Step();
    EXPECT_EQ(j, (Journal{"scenes", "made.Awake", "made.OnEnable"}));
    j.clear();
    swap.pending = true;  // the load finishes in the very next frame
    w.Step();
    EXPECT_EQ(
        j, (Journal{"made.Start in Menu", "scenes", "loaded.Awake", "loaded.OnEnable", "made.FixedUpdate",
                    "loaded.Start in Floor", "made.Update", "loaded.Update", "made.LateUpdate", "loaded.LateUpdate"}));
}

TEST(CoreLifecycle, FrameOrder) {
    Journal j;  // outlives the world, whose removal calls still write to it
    World w;
    w.GetSystem<OrderSystem>().journal = &j;
    Object* o = w.CreateObject("O");
    coretest::AddRecorder<PhaseProbe>(w, o, j, "p");
    w.Step();
    j.clear();
    w.Step();
    EXPECT_EQ(j, (Journal{"input", "scenes", "p.FixedUpdate", "physics", "p.Update", "p.Routine", "animate",
                               "p.LateUpdate", "render"}));
    EXPECT_EQ(w.time().frameCount, 2u);
    EXPECT_NEAR(w.time().time, 2.0 / 60.0, 1e-9);
    EXPECT_FLOAT_EQ(w.time().deltaTime, 1.0f / 60.0f);
}

TEST(CoreLifecycle, ConstructionRunsParentFirstAwakeThenEnablePerComponent) {
    Journal j;  // outlives the world, whose removal calls still write to it
    World w;
    w.BeginConstruction();
    Object* parent = w.CreateObject("Parent");
    Object* child = w.CreateObject("Child", parent);
    for (auto [o, label] : {std::pair{child, "child"}, std::pair{parent, "a"}, std::pair{parent, "b"}}) {
        auto* r = o->AddComponent<Recorder>();
        r->journal = &j;
        r->label = label;
    }
    EXPECT_TRUE(j.empty());  // nothing runs while the construction is open
    w.EndConstruction();
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "child.Awake", "child.OnEnable"}));
    j.clear();
    w.Step();
    // Creation order within a phase: child's component was created first.
    EXPECT_EQ(coretest::Only(j, "Start"), (Journal{"child.Start", "a.Start", "b.Start"}));
    EXPECT_EQ(coretest::Only(j, ".Update"), (Journal{"child.Update", "a.Update", "b.Update"}));
}

TEST(CoreLifecycle, DisablingStopsTicksButNotRoutines) {
    Journal j;  // outlives the world, whose removal calls still write to it
    World w;
    Object* o = w.CreateObject("O");
    auto* p = coretest::AddRecorder<PhaseProbe>(w, o, j, "p");
    w.Step();
    j.clear();
    p->SetEnabled(false);
    w.Step();
    EXPECT_EQ(j, (Journal{"p.OnDisable", "p.Routine"}));
    j.clear();
    p->SetEnabled(true);
    o->SetActive(false);  // deactivation stops routines
    o->SetActive(true);
    w.Step();
    EXPECT_EQ(j, (Journal{"p.OnEnable", "p.OnDisable", "p.OnEnable", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST(CoreLifecycle, RemovalRunsDisableThenDestroyAtEndOfFrame) {
    Journal j;  // outlives the world, whose removal calls still write to it
    World w;
    Object* parent = w.CreateObject("Parent");
    Object* child = w.CreateObject("Child", parent);
    coretest::AddRecorder(w, parent, j, "parent");
    coretest::AddRecorder(w, child, j, "child");
    w.Step();
    j.clear();
    w.Destroy(parent);
    EXPECT_TRUE(w.FindAll<Recorder>().empty());  // lookups skip it at once
    EXPECT_EQ(w.Find("Parent"), nullptr);
    EXPECT_TRUE(j.empty());
    w.Step();
    // Marked objects get no ticks; removal calls come at the end of the frame.
    EXPECT_EQ(j, (Journal{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
    j.clear();
    w.Step();
    EXPECT_TRUE(j.empty());
}

TEST(CoreLifecycle, RemovalNowAndAfterADelay) {
    Journal j;  // outlives the world, whose removal calls still write to it
    World w;
    Object* now = w.CreateObject("Now");
    Object* later = w.CreateObject("Later");
    coretest::AddRecorder(w, now, j, "now");
    coretest::AddRecorder(w, later, j, "later");
    Handle<Object> hNow(now), hLater(later);
    w.DestroyNow(now);
    EXPECT_FALSE(hNow);
    EXPECT_EQ(coretest::Only(j, "OnDestroy"), (Journal{"now.OnDestroy"}));
    w.Destroy(later, 0.5f);
    for (int i = 0; i < 29; ++i) w.Step();
    EXPECT_TRUE(hLater);
    w.Step();  // 30 frames = 0.5 s
    EXPECT_FALSE(hLater);
}

TEST(CoreLifecycle, ObjectsMarkedToSurviveStayWhenTheSceneIsCleared) {
    World w;
    Object* keep = w.CreateObject("Keep");
    Object* keepChild = w.CreateObject("KeepChild", keep);
    Object* go = w.CreateObject("Go");
    w.DontDestroyOnLoad(keepChild);  // marks the root
    EXPECT_TRUE(keep->persistent());
    Handle<Object> hKeep(keep), hGo(go);
    w.RemoveSceneObjects();
    EXPECT_TRUE(hKeep);
    EXPECT_FALSE(hGo);
}
