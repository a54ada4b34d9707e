// Timed routines: start, waits, nesting, waiting on another component's routine, stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

class Actor : public Component {
public:
    Trace* trace = nullptr;
    void Note(const std::string& s) { trace->push_back(s + "@" + std::to_string(world().time().frameCount)); }

    Routine Waits(float seconds, std::string label) {
        Note(label + ".begin");
        co_await Wait(seconds);
        Note(label + ".end");
    }
    Routine Outer() {
        Note("outer.begin");
        co_await Waits(0.05f, "inner");  // runs inside, resumes the caller in the tick it ends
        Note("outer.after");
        co_await NextFrame();
        Note("outer.end");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            Note("tick");
        }
    }
    Routine WaitOn(RoutineHandle other) {
        Note("waiter.begin");
        co_await other;
        Note("waiter.end");
    }
    // Awaits a routine of another component inline, as a loader awaits a screen's fade.
    Routine AwaitsInline(Actor* other, float seconds) {
        Note("caller.begin");
        co_await other->Waits(seconds, other->name());
        Note("caller.after");
        co_await NextFrame();
        Note("caller.end");
    }
    Routine AwaitsNested(Actor* other, Actor* third) {
        Note(name() + ".begin");
        co_await other->AwaitsInline(third, 1);  // other's frame, then third's inside it
        Note(name() + ".after");
    }
    // Reads its own state every frame while waiting: must never run once the component is gone.
    int polls = 0;
    Routine WaitsOnItself() {
        co_await WaitUntil([this] { return ++polls > 1000; });
        Note("self.never");
    }
    Routine StopsItself() {
        Note("self.begin");
        StopAllRoutines();
        co_await NextFrame();  // the stop takes effect at this suspension
        Note("self.never");
    }
};

struct Fixture {
    Trace trace;  // outlives the world
    World w;
    Actor* Make(const char* name) {
        auto* a = w.CreateObject(name)->AddComponent<Actor>();
        a->trace = &trace;
        return a;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) w.Step();
    }
};

}  // namespace

TEST(CoreRoutine, StartRunsToTheFirstWaitAtOnce) {
    Fixture f;
    Actor* a = f.Make("A");
    RoutineHandle h = a->StartRoutine(a->Waits(0.1f, "w"));
    EXPECT_EQ(f.trace, (Trace{"w.begin@0"}));
    EXPECT_FALSE(h.ended());
    f.Run(6);  // 0.1 s = 6 frames
    EXPECT_EQ(f.trace, (Trace{"w.begin@0", "w.end@6"}));
    EXPECT_TRUE(h.ended());
}

TEST(CoreRoutine, WaitResumesOnFirstFrameAtOrAfterTheTime) {
    struct Case {
        float seconds;
        std::uint64_t frame;
    } cases[] = {{0.0f, 1}, {0.001f, 1}, {1.0f / 60.0f, 1}, {0.02f, 2}, {1.0f, 60}};
    for (const Case& c : cases) {
        Fixture f;
        Actor* a = f.Make("A");
        a->StartRoutine(a->Waits(c.seconds, "w"));
        f.Run(70);
        ASSERT_EQ(f.trace.size(), 2u) << c.seconds;
        EXPECT_EQ(f.trace[1], "w.end@" + std::to_string(c.frame)) << c.seconds;
    }
}

TEST(CoreRoutine, NestedRoutineRunsInsideTheCaller) {
    Fixture f;
    Actor* a = f.Make("A");
    RoutineHandle h = a->StartRoutine(a->Outer());
    f.Run(5);
    EXPECT_EQ(f.trace, (Trace{"outer.begin@0", "inner.begin@0", "inner.end@3", "outer.after@3", "outer.end@4"}));
    EXPECT_TRUE(h.ended());
}

TEST(CoreRoutine, WaitingOnAnotherComponentsRoutine) {
    Fixture f;
    Actor* a = f.Make("A");
    Actor* b = f.Make("B");
    RoutineHandle work = b->StartRoutine(b->Waits(0.05f, "work"));
    a->StartRoutine(a->WaitOn(work));
    f.Run(5);
    EXPECT_EQ(f.trace, (Trace{"work.begin@0", "waiter.begin@0", "work.end@3", "waiter.end@3"}));

    // A stopped routine counts as ended for whoever waits on it.
    f.trace.clear();
    RoutineHandle forever = b->StartRoutine(b->Forever());
    a->StartRoutine(a->WaitOn(forever));
    f.Run(2);
    b->StopRoutine(forever);
    EXPECT_EQ(f.trace.back(), "waiter.end@7");
    // Waiting on a routine that already ended does not wait at all.
    f.trace.clear();
    a->StartRoutine(a->WaitOn(work));
    EXPECT_EQ(f.trace, (Trace{"waiter.begin@7", "waiter.end@7"}));
}

TEST(CoreRoutine, StopOneStopAllAndStopFromInside) {
    Fixture f;
    Actor* a = f.Make("A");
    RoutineHandle one = a->StartRoutine(a->Forever());
    RoutineHandle two = a->StartRoutine(a->Outer());
    a->StopRoutine(one);
    EXPECT_TRUE(one.ended());
    EXPECT_FALSE(two.ended());
    a->StopAllRoutines();
    EXPECT_TRUE(two.ended());
    f.trace.clear();
    f.Run(5);
    EXPECT_TRUE(f.trace.empty());

    RoutineHandle self = a->StartRoutine(a->StopsItself());
    f.Run(2);
    EXPECT_TRUE(self.ended());
    EXPECT_EQ(f.trace, (Trace{"self.begin@5"}));
    EXPECT_EQ(f.w.routines().runningCount(), 0u);
}

TEST(CoreRoutine, DeactivationOrRemovalOfTheOwnerEndsItsRoutines) {
    Fixture f;
    Actor* a = f.Make("A");
    Actor* b = f.Make("B");
    RoutineHandle ha = a->StartRoutine(a->Outer());  // suspended inside a nested routine
    RoutineHandle hb = b->StartRoutine(b->Forever());
    a->gameObject().SetActive(false);
    EXPECT_TRUE(ha.ended());
    f.w.Destroy(&b->gameObject());
    f.Run(1);
    EXPECT_TRUE(hb.ended());
    f.Run(3);
    EXPECT_EQ(f.trace, (Trace{"outer.begin@0", "inner.begin@0"}));
    EXPECT_EQ(f.w.routines().runningCount(), 0u);
}

TEST(CoreRoutine, InactiveObjectCannotStartARoutine) {
    Fixture f;
    Actor* a = f.Make("A");
    a->gameObject().SetActive(false);
    RoutineHandle h = a->StartRoutine(a->Forever());
    EXPECT_TRUE(h.ended());
}

TEST(CoreRoutine, AnInlineRoutineOfARemovedComponentEndsAndTheCallerGoesOn) {
    // Removed at the end of a frame, removed at once, or only the component: the inner frame is
    // never resumed again (AddressSanitizer would see it read the freed component), and the caller
    // goes on from its co_await in the next routine phase.
    enum class How { ObjectAtEndOfFrame, ObjectNow, ComponentOnly };
    for (How how : {How::ObjectAtEndOfFrame, How::ObjectNow, How::ComponentOnly}) {
        Fixture f;
        Actor* a = f.Make("A");
        Actor* screen = f.Make("Screen");
        RoutineHandle h = a->StartRoutine(a->AwaitsInline(screen, 1));
        f.Run(2);
        if (how == How::ObjectAtEndOfFrame) f.w.Destroy(&screen->gameObject());
        if (how == How::ObjectNow) f.w.DestroyNow(&screen->gameObject());
        if (how == How::ComponentOnly) f.w.Destroy(screen);
        f.Run(3);
        EXPECT_EQ(f.trace, (Trace{"caller.begin@0", "Screen.begin@0", "caller.after@3", "caller.end@4"}))
            << static_cast<int>(how);
        EXPECT_TRUE(h.ended());
        EXPECT_EQ(f.w.routines().runningCount(), 0u);
    }
}

TEST(CoreRoutine, TheOutermostGoneFrameIsCutAndItsConditionIsNeverReadAgain) {
    Fixture f;
    Actor* a = f.Make("A");
    Actor* b = f.Make("B");
    Actor* c = f.Make("C");
    // A awaits B's routine, which awaits C's: B goes, so B's frame and C's inside it are cut.
    a->StartRoutine(a->AwaitsNested(b, c));
    f.Run(1);
    f.w.Destroy(&b->gameObject());
    f.Run(2);
    EXPECT_EQ(f.trace, (Trace{"A.begin@0", "caller.begin@0", "C.begin@0", "A.after@2"}));
    EXPECT_EQ(f.w.routines().runningCount(), 0u);

    // A routine of one component started on another: when the first goes, the routine ends, and
    // the condition it waits on (which reads the gone component) is not asked again.
    Actor* d = f.Make("D");
    RoutineHandle h = a->StartRoutine(d->WaitsOnItself());
    f.Run(2);
    const int polls = d->polls;
    EXPECT_GT(polls, 0);
    f.w.Destroy(d);
    f.Run(1);
    EXPECT_TRUE(h.ended());
    f.trace.clear();
    f.Run(2);
    EXPECT_TRUE(f.trace.empty());
}
