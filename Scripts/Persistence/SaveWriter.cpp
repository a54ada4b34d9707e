#include "Scripts/Persistence/SaveWriter.h"

#include <pthread.h>

#include <algorithm>
#include <filesystem>

#include "Engine/Core/Log.h"
#include "Scripts/Persistence/AtomicFile.h"
#include "Scripts/Persistence/NrbfFormat.h"
#include "Scripts/Persistence/SaveStore.h"

namespace {

SaveWriter* g_writer = nullptr;  // the process's writer, for the fork handlers

std::string DirectoryOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

}  // namespace

SaveWriter& SaveWriter::instance() {
    static SaveWriter writer;
    return writer;
}

SaveWriter::SaveWriter() {
    if (g_writer) return;
    g_writer = this;
    // A child process gets a copy of the queue but not the thread: the handlers keep the lock
    // consistent across the fork, and the child starts its own thread when it writes.
    static const bool registered = [] { return ::pthread_atfork(ForkPrepare, ForkParent, ForkChild) == 0; }();
    (void)registered;
}

SaveWriter::~SaveWriter() {
    std::unique_ptr<std::thread> thread;
    {
        std::unique_lock lock(mutex_);
        ++draining_;
        wake_.notify_all();
        idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
        stopping_ = true;
        thread = std::move(thread_);
    }
    wake_.notify_all();
    if (thread && thread->joinable()) thread->join();
    if (g_writer == this) g_writer = nullptr;
}

void SaveWriter::ForkPrepare() {
    if (g_writer) g_writer->mutex_.lock();
}

void SaveWriter::ForkParent() {
    if (g_writer) g_writer->mutex_.unlock();
}

void SaveWriter::ForkChild() {
    if (!g_writer) return;
    // The parent's writes are the parent's to make; the thread object names a thread the child lacks.
    g_writer->queue_.clear();
    g_writer->writing_.reset();
    (void)g_writer->thread_.release();
    g_writer->mutex_.unlock();
}

void SaveWriter::StartLocked() {
    if (!thread_) thread_ = std::make_unique<std::thread>([this] { Run(); });
}

void SaveWriter::Queue(const std::string& path, const SaveValue& value) {
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == path; });
        if (it != queue_.end()) {
            // In the old one's place: what the disk holds is then never behind the order the values came in.
            it->value = value;
            return;
        }
        queue_.push_back({path, value});
        StartLocked();
    }
    wake_.notify_one();
}

std::optional<SaveValue> SaveWriter::Pending(const std::string& path) const {
    std::lock_guard lock(mutex_);
    for (const Job& j : queue_)
        if (j.path == path) return j.value;
    if (writing_ && writing_->path == path) return writing_->value;
    return std::nullopt;
}

std::vector<std::string> SaveWriter::PendingIn(const std::string& dir) const {
    std::vector<std::string> out;
    std::lock_guard lock(mutex_);
    for (const Job& j : queue_)
        if (DirectoryOf(j.path) == dir) out.push_back(j.path);
    if (writing_ && DirectoryOf(writing_->path) == dir) out.push_back(writing_->path);
    return out;
}

std::size_t SaveWriter::pendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + (writing_ ? 1 : 0);
}

void SaveWriter::Drain() {
    std::unique_lock lock(mutex_);
    ++draining_;
    wake_.notify_all();
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
    --draining_;
}

void SaveWriter::SetHeld(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
    }
    wake_.notify_all();
}

std::vector<std::string> SaveWriter::TakeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

int SaveWriter::ReportFailures() {
    const std::vector<std::string> failures = TakeFailures();
    for (const std::string& f : failures) {
        engine::Log::Error("save system: cannot write " + f);
        SaveStore::NoteWriteFailure("cannot write " + f);  // the player hears of the first
    }
    return static_cast<int>(failures.size());
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || (!queue_.empty() && (!held_ || draining_ > 0)); });
        if (queue_.empty()) return;  // stopping, and nothing left
        writing_ = std::move(queue_.front());
        queue_.pop_front();
        const std::string path = writing_->path;
        const SaveValue value = writing_->value;
        lock.unlock();
        std::string error;
        const bool ok = WriteFileAtomically(path, nrbf::Encode(value), error);
        lock.lock();
        if (!ok) failures_.push_back(path + ": " + error);
        writing_.reset();
        idle_.notify_all();
    }
}
