/*
 * Maps a directory name and a key to a checked path, and writes, reads, lists and deletes the
 * small value files kept there. A write checks both names, makes the directory on the calling
 * thread and then hands the value to the shared SaveWriter; the durable form drains that queue and
 * writes the file itself. Reads look in the queue before the disk and listings merge the two.
 * Store objects hold only a base path: the pending writes, the first untaken failure and the set
 * of swept directories are shared by the whole process.
 */
#include "Scripts/Persistence/SaveStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Scripts/Persistence/AtomicFile.h"
#include "Scripts/Persistence/NrbfFormat.h"
#include "Scripts/Persistence/SaveWriter.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {

std::mutex g_failureMutex;
std::optional<std::string> g_writeFailure;


// A run that was killed mid-write leaves its temporary (".KEY.dat.tmp-XXXXXX") behind. The first
// time this process touches a directory, before any write of its own there, such files are removed.
void RemoveStaleTemporaries(const std::string& dir) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    std::lock_guard lock(mutex);
    std::error_code ec;
    // A directory that does not exist yet is not marked as swept, so it still gets its sweep once
    // a write has made it.
    if (swept.contains(dir) || !fs::is_directory(dir, ec)) return;
    swept.insert(dir);
    // The error-code overloads end the loop on a listing error instead of throwing, and fileEc is
    // separate so that one stubborn file does not stop the sweep.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fileEc;
        // Keys cannot start with a dot, so the leading-dot test keeps a value such as
        // "a.dat.tmp-1.dat" from being taken for a temporary.
        if (name.front() != '.' || name.find(".dat.tmp-") == std::string::npos || !it->is_regular_file(fileEc))
            continue;
        Log::Info("save system: removing the stale temporary file " + it->path().string());
        if (!fs::remove(it->path(), fileEc) && fileEc)
            Log::Error("save system: cannot remove " + it->path().string() + ": " + fileEc.message());
    }
}

}  // namespace

void SaveStore::NoteWriteFailure(const std::string& what) {
    std::lock_guard lock(g_failureMutex);
    if (!g_writeFailure) g_writeFailure = what;
}

std::optional<std::string> SaveStore::TakeWriteFailure() {
    std::lock_guard lock(g_failureMutex);
    std::optional<std::string> what = std::move(g_writeFailure);
    // A moved-from optional still holds a value, so without the reset NoteWriteFailure would
    // ignore the next failure and every later call here would report one.
    g_writeFailure.reset();
    return what;
}

std::string SaveStore::SlotName(SlotId slot) {
    switch (slot) {
        case SlotId::Slot0: return "Slot0";
        case SlotId::Slot1: return "Slot1";
        case SlotId::Slot2: return "Slot2";
    }
    // A number outside the enumerators gets here: 7 gives "7" and -1 gives "-1", both of which
    // IsSafeName accepts.
    return std::to_string(static_cast<int>(slot));
}

// Dots and slashes are outside the set, so a directory name can neither climb out of the base nor
// name a nested path.
bool SaveStore::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool SaveStore::IsSafeKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxNameLength || key.front() == '.') return false;
    if (key.find("..") != std::string_view::npos) return false;
    return std::none_of(key.begin(), key.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is -61 and would count as a control
        // character; as unsigned it is 195 and passes.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
}

std::optional<std::string> SaveStore::DirectoryPath(std::string_view dir) const {
    if (!IsSafeName(dir)) {
        Log::Error("save system: refused the slot name \"" + std::string(dir) +
                   "\" (a slot, \"FF\", a number or letters, digits, '_' and '-')");
        return std::nullopt;
    }
    return base_ + "/" + std::string(dir);
}

std::optional<std::string> SaveStore::FilePath(std::string_view dir, std::string_view key) const {
    std::optional<std::string> d = DirectoryPath(dir);
    if (!d) return std::nullopt;
    if (!IsSafeKey(key)) {
        Log::Error("save system: refused the key \"" + std::string(key) +
                   "\" (1 to 64 characters; no '/', '\\', control characters, \"..\" or leading '.')");
        return std::nullopt;
    }
    return *d + "/" + std::string(key) + std::string(kExtension);
}

bool SaveStore::WriteFile(const std::string& path, const SaveValue& value, std::string& error) {
    const std::vector<std::uint8_t> bytes = nrbf::Encode(value);
    return WriteFileAtomically(path, bytes, error);
}

namespace {

// The file's path with its directory made; nothing (logged) when either fails.
std::optional<std::string> PrepareWrite(const SaveStore& store, std::string_view dir, std::string_view key) {
    SaveWriter::instance().ReportFailures();
    std::optional<std::string> path = store.FilePath(dir, key);
    if (!path) return std::nullopt;
    Log::Info("save system: writing " + *path);
    // The directory now, on this thread: a slot holds a game as soon as its first value is saved.
    std::error_code ec;
    const std::string directory = fs::path(*path).parent_path().string();
    fs::create_directories(directory, ec);
    if (ec) {
        Log::Error("save system: cannot create the directory of " + *path + ": " + ec.message());
        SaveStore::NoteWriteFailure("cannot create " + directory + ": " + ec.message());
        return std::nullopt;
    }
    RemoveStaleTemporaries(directory);
    return path;
}

}  // namespace

bool SaveStore::Write(std::string_view dir, std::string_view key, const SaveValue& value) const {
    std::optional<std::string> path = PrepareWrite(*this, dir, key);
    if (!path) return false;
    SaveWriter::instance().Queue(*path, value);
    return true;
}

bool SaveStore::WriteDurably(std::string_view dir, std::string_view key, const SaveValue& value) const {
    std::optional<std::string> path = PrepareWrite(*this, dir, key);
    if (!path) return false;
    // The result is ignored, so a failure of an earlier queued write does not make this call
    // return false.
    FinishWrites();  // the queued values first: the order of the writes is kept
    std::string error;
    if (!WriteFile(*path, value, error)) {
        Log::Error("save system: cannot write " + *path + ": " + error);
        NoteWriteFailure("cannot write " + *path + ": " + error);
        return false;
    }
    return true;
}

bool SaveStore::FinishWrites() {
    SaveWriter::instance().Drain();
    return SaveWriter::instance().ReportFailures() == 0;
}

std::optional<SaveValue> SaveStore::ReadFile(const std::string& path, std::string& error, bool* missing) {
    if (missing) *missing = false;
    // A queued value is newer than the file, so it is returned without touching the disk;
    // otherwise a read right after Write could give the old value.
    if (std::optional<SaveValue> queued = SaveWriter::instance().Pending(path)) return queued;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) {
        // A link whose target is gone is not a missing value: something broke the slot.
        std::error_code linkEc;
        if (fs::is_symlink(fs::symlink_status(path, linkEc))) {
            error = "a link to " + fs::read_symlink(path, linkEc).string() + ", which does not exist";
            return std::nullopt;
        }
        if (missing) *missing = true;
        error = "no such file";
        return std::nullopt;
    }
    if (!fs::is_regular_file(st)) {
        error = "not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    // Read at most one byte past the limit: enough to know the file is too big.
    std::vector<std::uint8_t> bytes(kMaxFileSize + 1);
    // A shorter file sets the fail and eof bits but not bad, so it is not an error: gcount gives
    // its size. With the 4096-byte limit the buffer holds 4097, so a 5000-byte file reads as 4097
    // and is refused, while one of exactly 4096 passes.
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        error = "cannot read the file";
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxFileSize) {
        error = "the file is larger than " + std::to_string(kMaxFileSize) + " bytes";
        return std::nullopt;
    }
    return nrbf::Decode(bytes, error);
}

SaveStore::ReadResult SaveStore::Read(std::string_view dir, std::string_view key) const {
    ReadResult result;
    SaveWriter::instance().ReportFailures();
    std::optional<std::string> path = FilePath(dir, key);
    if (!path) {
        // Set explicitly because a ReadResult starts as Missing, which would pass a refused name
        // off as a value never saved.
        result.status = Status::Failed;
        return result;
    }
    Log::Info("save system: reading " + *path);
    RemoveStaleTemporaries(fs::path(*path).parent_path().string());
    std::string error;
    bool missing = false;
    result.value = ReadFile(*path, error, &missing);
    // An absent file is a normal outcome and is not logged as an error; the `missing` flag
    // separates it from a file that is there but unusable.
    if (result.value) result.status = Status::Found;
    else if (missing) result.status = Status::Missing;
    else {
        result.status = Status::Failed;
        Log::Error("save system: cannot read " + *path + ": " + error);
    }
    return result;
}

bool SaveStore::DirectoryExists(std::string_view dir) const {
    std::optional<std::string> d = DirectoryPath(dir);
    std::error_code ec;
    return d && fs::is_directory(*d, ec);
}

void SaveStore::DeleteFiles(std::string_view dir) const {
    std::optional<std::string> d = DirectoryPath(dir);
    std::error_code ec;
    if (!d || !fs::is_directory(*d, ec)) return;
    FinishWrites();  // a queued write must not bring a file back after it is deleted
    for (fs::directory_iterator it(*d, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        // Only files: a directory someone put in the slot is not ours to remove.
        std::error_code fileEc;
        // Links need their own test because is_regular_file follows them; remove then deletes the
        // link itself and leaves its target.
        if (!entry.is_regular_file(fileEc) && !entry.is_symlink(fileEc)) continue;
        Log::Info("save system: deleting " + entry.path().string());
        if (!fs::remove(entry.path(), fileEc) && fileEc)
            Log::Error("save system: cannot delete " + entry.path().string() + ": " + fileEc.message());
    }
}

std::vector<std::string> SaveStore::Keys(std::string_view dir) const {
    std::vector<std::string> keys;
    std::optional<std::string> d = DirectoryPath(dir);
    std::error_code ec;
    if (!d || !fs::is_directory(*d, ec)) return keys;
    for (fs::directory_iterator it(*d, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A file named just ".dat" would give an empty key, and temporaries do not end in the
        // extension, so both are skipped. "Door 2.dat" gives the key "Door 2".
        if (name.size() <= kExtension.size() || !name.ends_with(kExtension)) continue;
        std::string key = name.substr(0, name.size() - kExtension.size());
        if (IsSafeKey(key)) keys.push_back(std::move(key));
    }
    for (const std::string& path : SaveWriter::instance().PendingIn(*d)) {
        const std::string name = fs::path(path).filename().string();
        keys.push_back(name.substr(0, name.size() - kExtension.size()));
    }
    // A value queued to replace an existing file turns up in both passes; unique drops only
    // neighbours, so the sort has to come first.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}
