#pragma once
// Where save values live and how one is read or written: base/DIR/KEY.dat,
// one value per file. DIR is a slot ("Slot0", a stray slot as its number) or
// "FF" for configuration values. Every name that reaches a path is checked, so
// nothing outside the base directory is ever touched.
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

    // base/dir, or nothing (logged) when `dir` is refused.
    std::optional<std::string> DirectoryPath(std::string_view dir) const;
    // base/dir/key.dat, or nothing (logged) when either name is refused.
    std::optional<std::string> FilePath(std::string_view dir, std::string_view key) const;

    // Creates the directory when missing and replaces the file atomically; false (logged) on failure.
    bool Write(std::string_view dir, std::string_view key, const SaveValue& value) const;

    enum class Status { Found, Missing, Failed };
    struct ReadResult {
        Status status = Status::Missing;
        std::optional<SaveValue> value;  // set when Found
    };
    // A file that cannot be read or decoded is Failed, logged as an error.
    ReadResult Read(std::string_view dir, std::string_view key) const;

    bool DirectoryExists(std::string_view dir) const;
    // Every regular file directly in the directory; the directory stays.
    void DeleteFiles(std::string_view dir) const;
    // The keys of the .dat files directly in the directory, sorted.
    std::vector<std::string> Keys(std::string_view dir) const;

    // Reads and decodes one file; nothing with `error` set (missing files included).
    static std::optional<SaveValue> ReadFile(const std::string& path, std::string& error, bool* missing = nullptr);
    // Encodes and writes one file atomically.
    static bool WriteFile(const std::string& path, const SaveValue& value, std::string& error);

private:
    std::string base_;
};
