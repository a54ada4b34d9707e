#pragma once
// A temporary path of this test process alone: ctest runs tests side by side, and
// two of them sharing a folder would clear each other's files. A path asked for inside a
// test is removed, with whatever the test left in it, when that test ends.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace test_temp_path {

class Cleaner : public ::testing::EmptyTestEventListener {
public:
    void Add(const std::filesystem::path& p) {
        if (std::find(paths_.begin(), paths_.end(), p) == paths_.end()) paths_.push_back(p);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::error_code ignored;
        for (const auto& p : paths_) std::filesystem::remove_all(p, ignored);
        paths_.clear();
    }

private:
    std::vector<std::filesystem::path> paths_;
};

// One for the process; gtest owns it once appended.
inline Cleaner& TheCleaner() {
    static Cleaner* cleaner = [] {
        auto* c = new Cleaner();
        ::testing::UnitTest::GetInstance()->listeners().Append(c);
        return c;
    }();
    return *cleaner;
}

}  // namespace test_temp_path

inline std::filesystem::path TestTempPath(const std::string& stem) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = stem + "-" + std::to_string(::getpid());
    if (info) name += std::string("-") + info->name();
    // A parameterised test's name ends in "/N": keep the path one level deep.
    std::replace(name.begin(), name.end(), '/', '_');
    const auto path = std::filesystem::temp_directory_path() / name;
    if (info) test_temp_path::TheCleaner().Add(path);
    return path;
}
