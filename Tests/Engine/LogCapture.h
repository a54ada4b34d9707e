#pragma once
// Collects the error lines logged while it is alive.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Log.h"

namespace testsupport {

struct ErrorLog {
    std::vector<std::string> lines;
    engine::Log::Sink previous;
    ErrorLog() {
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Error) lines.emplace_back(m);
        });
    }
    ~ErrorLog() { engine::Log::SetSink(std::move(previous)); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;
};

}  // namespace testsupport
