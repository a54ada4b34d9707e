#pragma once
// The debug log: ordinary and error lines, to stderr and a per-run file.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Error = 2, None = 3 };

class Log {
public:
    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Error(std::string_view message);

    // Lines below this level are not printed (they are still counted and captured).
    static void SetLevel(LogLevel level);
    static bool ParseLevel(std::string_view text, LogLevel& out);
    // Every line also goes to this file (truncated at open); empty path closes it.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static void SetEcho(bool toStderr);

    static int errorCount();
    static void ResetCounts();

    // Tests listen to the log through this hook; returns the previous one.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static Sink SetSink(Sink sink);
};

}  // namespace engine
