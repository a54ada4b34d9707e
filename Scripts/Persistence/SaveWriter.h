#pragma once
// Writes save files on a thread of its own, so no frame waits for the disk (a
// file and its directory are flushed for every value). Writes keep the order
// they were queued in; a value queued again for a file still waiting takes the
// old one's place in the queue, so a burst of saves of one key is one write.
// Every write is the atomic replace (temporary file, flush, rename): a crash at
// any moment leaves each file with its old value or its new one.
//
// Until a file is written, reads of it get the queued value. Failures are kept
// for the frame thread, which logs them (TakeFailures, ReportFailures): the
// writer itself never logs. Drain waits for the queue to empty; the writer
// drains when the process exits.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Scripts/Persistence/SaveValue.h"

class SaveWriter {
public:
    // The process's writer; its thread starts with the first write.
    static SaveWriter& instance();

    SaveWriter();
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues `value` for the file at `path`, whose directory exists. Never waits for the disk.
    void Queue(const std::string& path, const SaveValue& value);
    // The value queued (or being written) for `path`; nothing when the file is up to date.
    std::optional<SaveValue> Pending(const std::string& path) const;
    // The paths with a queued value directly in the directory `dir` (no trailing '/').
    std::vector<std::string> PendingIn(const std::string& dir) const;
    std::size_t pendingCount() const;
    // Waits until every write queued so far is done (written or failed), held or not.
    void Drain();
    // While held, the thread starts no new write unless someone drains: the queue fills and
    // coalesces (tests see it at rest).
    void SetHeld(bool held);

    // The failed writes since the last call, as "PATH: reason", in the order they failed.
    std::vector<std::string> TakeFailures();
    // Logs each failure since the last call as an error; the number logged. Frame thread only.
    int ReportFailures();

private:
    struct Job {
        std::string path;
        SaveValue value;
    };
    void Run();
    void StartLocked();
    static void ForkPrepare();
    static void ForkParent();
    static void ForkChild();

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a job was queued, or the writer is stopping
    std::condition_variable idle_;  // a job finished
    std::deque<Job> queue_;
    std::optional<Job> writing_;    // taken from the queue, on its way to the disk
    std::vector<std::string> failures_;
    bool stopping_ = false;
    bool held_ = false;
    int draining_ = 0;
    std::unique_ptr<std::thread> thread_;
};
