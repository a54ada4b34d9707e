#pragma once
// Collects the lines logged while it is alive: every line, or those of one level.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Log.h"

namespace testsupport {

struct LogLines {
    std::vector<std::string> lines;
    engine::Log::Sink previous;
    explicit LogLines(std::optional<engine::LogLevel> only = std::nullopt) {
        previous = engine::Log::SetSink([this, only](engine::LogLevel level, std::string_view m) {
            if (!only || level == *only) lines.emplace_back(m);
        });
    }
    ~LogLines() { engine::Log::SetSink(std::move(previous)); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    int Count(std::string_view line) const {
        int n = 0;
        for (const std::string& l : lines) n += l == line;
        return n;
    }
    bool Has(std::string_view line) const { return Count(line) > 0; }
};

// The error lines only.
struct ErrorLog : LogLines {
    ErrorLog() : LogLines(engine::LogLevel::Error) {}
};

}  // namespace testsupport
