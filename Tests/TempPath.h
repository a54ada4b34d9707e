#pragma once
// A temporary path of this test process alone: ctest runs tests side by side, and
// two of them sharing a folder would clear each other's files.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

inline std::filesystem::path TestTempPath(const std::string& stem) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = stem + "-" + std::to_string(::getpid());
    if (info) name += std::string("-") + info->name();
    return std::filesystem::temp_directory_path() / name;
}
