// The save writer: values go to the disk off the frame thread, in the order they were saved, one
// write for a burst of saves of one key; reads, listings, deletions and the exit see them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "PersistenceTestSupport.h"
#include "Scripts/Persistence/SaveStore.h"
#include "Scripts/Persistence/SaveWriter.h"
#include "TestChild.h"

using namespace persisttest;

namespace {

// Holds the writer for a test, so what is queued stays queued until it drains.
struct HeldWriter {
    SaveWriter& writer = SaveWriter::instance();
    HeldWriter() {
        writer.Drain();
        writer.SetHeld(true);
    }
    ~HeldWriter() {
        writer.SetHeld(false);
        writer.Drain();
        writer.TakeFailures();
    }
};

}  // namespace

TEST_F(SaveTest, QueuedWritesKeepTheirOrderAndABurstOfOneKeyIsOneWrite) {
    // Every target is a directory, so every write fails: the failures list the writes in the order made.
    for (const char* key : {"1", "2", "3"}) fs::create_directories(File("Slot0", key));
    const SaveStore store(dir.string());
    HeldWriter held;
    ASSERT_TRUE(store.Write("Slot0", "2", 1));
    ASSERT_TRUE(store.Write("Slot0", "1", 1));
    ASSERT_TRUE(store.Write("Slot0", "2", 2));
    ASSERT_TRUE(store.Write("Slot0", "3", 1));
    ASSERT_TRUE(store.Write("Slot0", "2", 3));
    EXPECT_EQ(held.writer.pendingCount(), 3u);
    EXPECT_EQ(held.writer.Pending(File("Slot0", "2").string()), SaveValue(3));
    held.writer.Drain();
    const std::vector<std::string> failures = held.writer.TakeFailures();
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0].rfind(File("Slot0", "2").string() + ": ", 0), 0u) << failures[0];
    EXPECT_EQ(failures[1].rfind(File("Slot0", "1").string() + ": ", 0), 0u) << failures[1];
    EXPECT_EQ(failures[2].rfind(File("Slot0", "3").string() + ": ", 0), 0u) << failures[2];
    EXPECT_EQ(held.writer.pendingCount(), 0u);
}

TEST_F(SaveTest, ReadsListingsAndDeletionsSeeQueuedValues) {
    const SaveStore store(dir.string());
    ASSERT_TRUE(store.Write("Slot1", "9", 40));
    ASSERT_TRUE(SaveStore::FinishWrites());
    HeldWriter held;
    ASSERT_TRUE(store.Write("Slot1", "9", 41));
    ASSERT_TRUE(store.Write("Slot1", "door_4", true));
    EXPECT_TRUE(store.DirectoryExists("Slot1"));
    EXPECT_FALSE(fs::exists(File("Slot1", "door_4"))) << "still queued";
    SaveStore::ReadResult r = store.Read("Slot1", "9");
    EXPECT_EQ(r.status, SaveStore::Status::Found);
    EXPECT_EQ(r.value, SaveValue(41));
    EXPECT_EQ(store.Read("Slot1", "door_4").value, SaveValue(true));
    EXPECT_EQ(store.Keys("Slot1"), (std::vector<std::string>{"9", "door_4"}));

    // A deletion waits for the queue: no queued value comes back after it.
    store.DeleteFiles("Slot1");
    EXPECT_EQ(held.writer.pendingCount(), 0u);
    EXPECT_TRUE(store.Keys("Slot1").empty());
    EXPECT_EQ(store.Read("Slot1", "9").status, SaveStore::Status::Missing);
}

TEST_F(SaveTest, TheLastValuesReachTheDiskWhenTheProcessExits) {
    // The child's part: its values queued, held so that none is written before it exits.
    if (const std::string parentDir = TestChildArgument(); !parentDir.empty()) {
        SaveWriter::instance().SetHeld(true);
        const SaveStore store(parentDir);
        for (int i = 0; i <= 50; ++i) store.Write("Slot2", "9", i);
        store.Write("Slot2", "1", SceneId::Floor2);
        fs::remove_all(dir);  // the child's own fixture folder: no tear-down runs after the exit
        std::exit(0);
    }
    // A fresh process, not a fork: the earlier tests here may have left the writer's thread running.
    const pid_t child = SpawnTestChild(dir.string());
    ASSERT_GT(child, 0);
    const std::optional<int> status = AwaitTestChild(child, 60);
    ASSERT_TRUE(status) << "the child never exited";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    std::string error;
    EXPECT_EQ(SaveStore::ReadFile(File("Slot2", "9").string(), error), SaveValue(50)) << error;
    EXPECT_EQ(SaveStore::ReadFile(File("Slot2", "1").string(), error), SaveValue(SceneId::Floor2)) << error;
}
