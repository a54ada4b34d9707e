#pragma once
// Where save values live and how one is read or written: base/DIR/KEY.dat,
// one value per file. DIR is a slot ("Slot0", a stray slot as its number) or
// "FF" for configuration values. Every name that reaches a path is checked, so
// nothing outside the base directory is ever touched. Writes go to the disk on
// the save writer's thread (SaveWriter); reads, listings and deletions see them
// at once.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Persistence/SaveValue.h"
#include "Scripts/Persistence/SlotId.h"

class SaveStore {
public:
    static constexpr std::string_view kConfigurationDirectory = "FF";
    static constexpr std::string_view kExtension = ".dat";
    // A save file holds one small value; anything bigger is not one.
    static constexpr std::size_t kMaxFileSize = 4096;
    static constexpr std::size_t kMaxNameLength = 64;

    explicit SaveStore(std::string basePath) : base_(std::move(basePath)) {}
    const std::string& basePath() const { return base_; }

    // "Slot1"; a number outside the slots as its decimal.
    static std::string SlotName(SlotId slot);
    // 1 to 64 letters, digits, '_' or '-': every slot, "FF", any number, a plain identifier.
    static bool IsSafeName(std::string_view name);
    // A value's key, which may be a scene object's id ("Door 2", "Room.Chest"): 1 to 64 bytes,
    // no path separator, no control character, no leading dot and no "..".
    static bool IsSafeKey(std::string_view key);

    // base/dir, or nothing (logged) when `dir` is refused.
    std::optional<std::string> DirectoryPath(std::string_view dir) const;
    // base/dir/key.dat, or nothing (logged) when either name is refused.
    std::optional<std::string> FilePath(std::string_view dir, std::string_view key) const;

    // Creates the directory when missing and queues the atomic replace of the file; false (logged)
    // when a name is refused or the directory cannot be made. A failed write is logged on the frame
    // thread when it is found (the next store call, the save system's next tick, FinishWrites).
    bool Write(std::string_view dir, std::string_view key, const SaveValue& value) const;
    // The same, written before it returns (after every queued write): true once the value is on disk.
    bool WriteDurably(std::string_view dir, std::string_view key, const SaveValue& value) const;
    // Waits for every queued write and logs the failures; true when none failed.
    static bool FinishWrites();

    enum class Status { Found, Missing, Failed };
    struct ReadResult {
        Status status = Status::Missing;
        std::optional<SaveValue> value;  // set when Found
    };
    // A file that cannot be read or decoded is Failed, logged as an error.
    ReadResult Read(std::string_view dir, std::string_view key) const;

    bool DirectoryExists(std::string_view dir) const;
    // Every regular file directly in the directory, once the queued writes are done; the directory stays.
    void DeleteFiles(std::string_view dir) const;
    // The keys of the .dat files directly in the directory (and of those queued), sorted.
    std::vector<std::string> Keys(std::string_view dir) const;

    // The first write that failed since the last call (the directory or the file could not be
    // written: a full or read-only disk, a data directory that is a file), or nothing. Safe from
    // any thread: the game takes it on its frame and tells the player.
    static std::optional<std::string> TakeWriteFailure();
    static void NoteWriteFailure(const std::string& what);

    // Reads and decodes one file (the queued value when one waits for it); nothing with `error`
    // set (missing files included).
    static std::optional<SaveValue> ReadFile(const std::string& path, std::string& error, bool* missing = nullptr);
    // Encodes and writes one file atomically.
    static bool WriteFile(const std::string& path, const SaveValue& value, std::string& error);

private:
    std::string base_;
};
