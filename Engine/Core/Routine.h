#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the
// world once per frame. A routine awaited inside another runs as part of the
// caller; a routine started on a component runs on its own and can be waited
// on through its RoutineHandle. A member routine of a component never runs
// again once that component is removed or marked for removal: awaited inline,
// it ends at once and its caller goes on from the co_await.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Engine/Core/Handle.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineTask;

class Routine {
public:
    struct FinalAwaiter;
    struct promise_type {
        RoutineTask* task = nullptr;
        // The routine that awaits this one inline, if any.
        std::coroutine_handle<promise_type> parent;
        // The component whose member routine this is: once it goes, the frame is never resumed.
        const Component* self = nullptr;
        std::shared_ptr<Lifetime> selfLife;

        promise_type() = default;
        // A member routine of a component (the object comes first among the coroutine's arguments).
        template <class Self, class... Args>
        requires std::is_base_of_v<Component, std::remove_cvref_t<Self>>  // GCC deduces Self as a reference
        explicit promise_type(Self& owner, Args&...)
            : self(static_cast<const Component*>(&owner)), selfLife(static_cast<const Trackable&>(owner).lifetime()) {}
        // The component of this frame has been removed or is being removed.
        bool Gone() const;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Destroy(); h_ = o.h_; o.h_ = {}; }
        return *this;
    }
    ~Routine() { Destroy(); }

    // co_await Child(): the child runs to its end inside the caller.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

    Handle Release() { Handle h = h_; h_ = {}; return h; }
    bool valid() const { return static_cast<bool>(h_); }

private:
    explicit Routine(Handle h) : h_(h) {}
    void Destroy() { if (h_) { h_.destroy(); h_ = {}; } }
    Handle h_;
};

// Shared by a running routine and the handles to it.
struct RoutineState {
    RoutineTask* task = nullptr;  // null once ended or stopped
    std::vector<std::weak_ptr<RoutineState>> waiters;
    bool ended() const { return task == nullptr; }
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    // A handle of no routine, or of a routine that ended or was stopped.
    bool ended() const { return !state_ || state_->ended(); }
    explicit operator bool() const { return !ended(); }

    // co_await handle: waits until that routine ends or is stopped.
    bool await_ready() const noexcept { return ended(); }
    void await_suspend(Routine::Handle caller) noexcept;
    void await_resume() const noexcept {}

    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

enum class WaitKind { None, Time, Frame, Until, Routine };

struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;  // tasks end before their owner goes
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost frame, where the routine waits
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    std::uint64_t notBeforeFrame = 0;
    std::function<bool()> until;
    const RoutineState* awaited = nullptr;  // the routine a WaitKind::Routine waits on
    std::shared_ptr<RoutineState> state;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

// Awaitables for use inside a Routine.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitUntilTrue {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first later frame at or after now + seconds; 0 means the next frame.
inline WaitForSeconds Wait(float seconds) { return {seconds}; }
inline WaitForNextFrame NextFrame() { return {}; }
// Checked once per frame in the routine phase.
inline WaitUntilTrue WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }

class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);

    // The routine phase of a frame. While paused, only routines whose owner runs while paused
    // resume; they count their waits on the unscaled clock, every other routine on the game's.
    void ResumeDue(double now, std::uint64_t frame);
    void SetClock(double now, std::uint64_t frame) { now_ = now; frame_ = frame; }
    void SetClock(double now, double unscaledNow, std::uint64_t frame, bool paused) {
        now_ = now;
        unscaledNow_ = unscaledNow;
        frame_ = frame;
        paused_ = paused;
    }
    double now() const { return now_; }
    // The clock the task's waits are counted on.
    double NowFor(const RoutineTask& task) const;
    std::uint64_t frame() const { return frame_; }
    std::size_t runningCount() const;

private:
    void Resume(RoutineTask* task);
    // The outermost frame of the task whose component has gone, or none.
    static Routine::Handle OutermostGoneFrame(const RoutineTask& task);
    bool WaitIsOver(const RoutineTask& task) const;
    static bool RunsWhilePaused(const RoutineTask& task);
    void End(RoutineTask* task);
    void Compact();

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    double now_ = 0;
    double unscaledNow_ = 0;
    std::uint64_t frame_ = 0;
    bool paused_ = false;
    int depth_ = 0;  // nesting of Resume calls; compaction waits for the outermost
};

}  // namespace engine
