#include "Engine/Core/Routine.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"

namespace engine {

Routine::FinalAwaiter Routine::promise_type::final_suspend() noexcept { return {}; }

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

bool Routine::promise_type::Gone() const {
    if (!selfLife) return false;
    return !selfLife->alive || self->markedForRemoval() || self->gameObject().markedForRemoval();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent) return p.parent;  // back into the caller, same tick
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    h_.promise().task = caller.promise().task;
    h_.promise().parent = caller;
    return h_;  // start the child now
}

void RoutineHandle::await_suspend(Routine::Handle caller) noexcept {
    RoutineTask* task = caller.promise().task;
    task->leaf = caller;
    task->wait = WaitKind::Routine;
    task->awaited = state_.get();
    state_->waiters.push_back(task->state);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineTask* task = h.promise().task;
    task->leaf = h;
    task->wait = WaitKind::Time;
    task->resumeAt = task->scheduler->NowFor(*task) + seconds;
    task->notBeforeFrame = task->scheduler->frame() + 1;
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineTask* task = h.promise().task;
    task->leaf = h;
    task->wait = WaitKind::Frame;
    task->notBeforeFrame = task->scheduler->frame() + 1;
}

void WaitUntilTrue::await_suspend(Routine::Handle h) noexcept {
    RoutineTask* task = h.promise().task;
    task->leaf = h;
    task->wait = WaitKind::Until;
    task->until = std::move(predicate);
    task->notBeforeFrame = task->scheduler->frame() + 1;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : tasks_)
        if (t->root) {
            t->state->task = nullptr;
            t->root.destroy();
            t->root = {};
        }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    if (!routine.valid()) return RoutineHandle(state);
    auto task = std::make_unique<RoutineTask>();
    RoutineTask* t = task.get();
    t->scheduler = this;
    t->owner = owner;
    t->root = routine.Release();
    t->root.promise().task = t;
    t->leaf = t->root;
    t->state = state;
    state->task = t;
    if (owner) owner->routines_.push_back(state);  // so a stop from inside the first run reaches it
    tasks_.push_back(std::move(task));
    Resume(t);  // runs to its first wait before Start returns
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || !state->task) return;
    RoutineTask* t = state->task;
    if (t->running) {
        t->stopRequested = true;  // ends when it next suspends
        return;
    }
    End(t);
}

Routine::Handle RoutineScheduler::OutermostGoneFrame(const RoutineTask& task) {
    Routine::Handle gone;
    for (Routine::Handle h = task.leaf; h; h = h.promise().parent)
        if (h.promise().Gone()) gone = h;
    return gone;
}

void RoutineScheduler::Resume(RoutineTask* task) {
    ++depth_;
    // A routine awaited inline on a component that has gone ends at once, untouched: its caller
    // goes on from its co_await (which frees the frame). If the whole routine is such a frame, it ends.
    const Routine::Handle gone = OutermostGoneFrame(*task);
    if (gone && gone == task->root) {
        End(task);
    } else {
        if (gone) task->leaf = gone.promise().parent;
        task->wait = WaitKind::None;
        task->until = nullptr;  // may hold the gone component
        task->awaited = nullptr;
        task->running = true;
        task->leaf.resume();
        task->running = false;
        if (task->finished || task->stopRequested) End(task);
    }
    if (--depth_ == 0) Compact();
}

void RoutineScheduler::End(RoutineTask* task) {
    if (!task->root) return;
    ++depth_;
    Routine::Handle root = task->root;
    task->root = {};
    task->leaf = {};
    auto state = task->state;
    state->task = nullptr;
    root.destroy();  // nested frames go with the frames that hold them
    auto waiters = std::move(state->waiters);
    for (auto& w : waiters)
        if (auto ws = w.lock(); ws && ws->task && ws->task->wait == WaitKind::Routine &&
                                ws->task->awaited == state.get() && !ws->task->running)
            Resume(ws->task);
    if (--depth_ == 0) Compact();
}

bool RoutineScheduler::RunsWhilePaused(const RoutineTask& task) {
    return task.owner && task.owner->gameObject().runsWhilePaused();
}

double RoutineScheduler::NowFor(const RoutineTask& task) const {
    // Until something has been paused the two clocks agree.
    return RunsWhilePaused(task) ? unscaledNow_ : now_;
}

bool RoutineScheduler::WaitIsOver(const RoutineTask& t) const {
    switch (t.wait) {
        case WaitKind::Time:
            return NowFor(t) + 1e-6 >= t.resumeAt;
        case WaitKind::Frame:
            return true;
        case WaitKind::Until:
            return t.until && t.until();
        case WaitKind::None:
        case WaitKind::Routine:
            break;
    }
    return false;
}

void RoutineScheduler::ResumeDue(double now, std::uint64_t frame) {
    if (now != now_ || frame != frame_) SetClock(now, now + (unscaledNow_ - now_), frame, paused_);
    ++depth_;
    const std::size_t count = tasks_.size();  // routines started now wait for a later frame
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask* t = tasks_[i].get();
        if (!t->root || t->running || frame < t->notBeforeFrame) continue;
        // An owner marked for removal gets no further calls, routines included.
        if (t->owner && (t->owner->markedForRemoval() || t->owner->gameObject().markedForRemoval())) continue;
        if (paused_ && !RunsWhilePaused(*t)) continue;
        // A frame on a component that went ends now, whatever it waits for (its condition may read it).
        const bool due = OutermostGoneFrame(*t) || WaitIsOver(*t);
        if (due && t->root) Resume(t);
    }
    if (--depth_ == 0) Compact();
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->root != nullptr; }));
}

void RoutineScheduler::Compact() {
    std::erase_if(tasks_, [](const auto& t) { return !t->root; });
}

}  // namespace engine
