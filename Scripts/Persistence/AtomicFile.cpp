#include "Scripts/Persistence/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// Makes the rename itself durable.
void SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::filesystem::path target(path);
    const std::string dir = target.parent_path().empty() ? "." : target.parent_path().string();
    // A leading dot and no ".dat" ending: a left-over temporary never passes for a value.
    std::string pattern = dir + "/." + target.filename().string() + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = Reason("cannot create a temporary file");
        return false;
    }
    const std::string temp(name.data());
    auto fail = [&](const char* step) {
        error = Reason(step);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    // mkstemp makes the file private; a save file reads like any other file of the user's.
    ::fchmod(fd, 0644);
    if (::fsync(fd) != 0) return fail("cannot flush to disk");
    if (::close(fd) != 0) {
        fd = -1;
        return fail("cannot close");
    }
    fd = -1;
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace the file");
    SyncDirectory(dir);
    return true;
}
