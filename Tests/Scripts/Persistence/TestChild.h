#pragma once
// The running test, run again as a child in a fresh process of the test program. Unlike a fork,
// the child starts with no thread of this process: a fork copies the save writer's thread as
// locks and waits left half-way, which nothing in the child ever finishes, so after an earlier
// test has started that thread the child's first save or its exit could wait for ever.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace persisttest {

constexpr const char* kTestChildVariable = "FLOORBOUND_TEST_CHILD";

// What the child was started with (its part of the test reads it); empty in the test itself.
inline std::string TestChildArgument() {
    const char* value = std::getenv(kTestChildVariable);
    return value ? value : "";
}

// Starts the running test again in a child with `argument`, its output thrown away; its pid, or -1.
inline pid_t SpawnTestChild(const std::string& argument) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string program = "/proc/self/exe";
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::string variable = std::string(kTestChildVariable) + "=" + argument;
    const std::size_t prefix = std::strlen(kTestChildVariable) + 1;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, variable.c_str(), prefix) != 0) env.push_back(*e);
    env.push_back(variable.data());
    env.push_back(nullptr);
    char* argv[] = {program.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&quiet);
    return failed ? -1 : pid;
}

// Waits up to `seconds` for the child to end; its status, or nothing (and the child killed)
// when it had not ended by then.
inline std::optional<int> AwaitTestChild(pid_t child, int seconds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

}  // namespace persisttest
