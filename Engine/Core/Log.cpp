/*
 * Sends each log line to up to three places: an open file, stderr and a sink callback. All three
 * level calls go through one write routine working on a single shared state, whose mutex the
 * setters and counters take too. The level filters stderr alone; the file and the sink get
 * everything.
 */
#include "Engine/Core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;  // the scene reader logs from its worker thread
    LogLevel level = LogLevel::Info;
    bool echo = true;
    std::FILE* file = nullptr;
    int errors = 0;
    Log::Sink sink;
};

// Created on first use, so code running in static initialisers can already log.
LogState& State() {
    static LogState s;
    return s;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "[debug] ";
        case LogLevel::Info: return "";
        case LogLevel::Error: return "[error] ";
        case LogLevel::None: break;
    }
    return "";
}

// The sink is copied under the lock but called after its release, because the mutex is not
// recursive: a sink that logs or swaps sinks would otherwise deadlock.
void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    Log::Sink sink;
    {
        std::lock_guard lock(s.mutex);
        if (level == LogLevel::Error) ++s.errors;
        if (s.file) {
            // A string_view need not end in a null, so the length is passed explicitly.
            std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
            std::fflush(s.file);
        }
        if (s.echo && level >= s.level)
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
        sink = s.sink;
    }
    if (sink) sink(level, message);
}

}  // namespace

void Log::Debug(std::string_view m) { Write(LogLevel::Debug, m); }
void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

// Unknown text returns false and leaves out untouched.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    if (text == "debug") out = LogLevel::Debug;
    else if (text == "info") out = LogLevel::Info;
    else if (text == "error") out = LogLevel::Error;
    else if (text == "none") out = LogLevel::None;
    else return false;
    return true;
}

// If opening fails, the old file is already closed and file logging stays off.
bool Log::OpenFile(const std::string& path) {
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    return path.empty() || State().file != nullptr;
}

void Log::CloseFile() { OpenFile(""); }

void Log::SetEcho(bool toStderr) {
    std::lock_guard lock(State().mutex);
    State().echo = toStderr;
}

int Log::errorCount() {
    std::lock_guard lock(State().mutex);
    return State().errors;
}

void Log::ResetCounts() {
    std::lock_guard lock(State().mutex);
    State().errors = 0;
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    std::swap(State().sink, sink);
    return sink;
}

}  // namespace engine
