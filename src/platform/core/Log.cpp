#include "platform/core/Log.h"

#include <cstdio>

namespace platform {
namespace {

struct LogState {
    std::vector<LogLine> history;
    bool toStderr = true;
    FILE* file = nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    s.history.push_back({level, std::string(text)});
    if (s.toStderr) {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    if (s.file != nullptr) {
        std::fprintf(s.file, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
        std::fflush(s.file);
    }
}

const std::vector<LogLine>& Log::History() {
    return State().history;
}
void Log::ClearHistory() {
    State().history.clear();
}
void Log::SetStderr(bool on) {
    State().toStderr = on;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

}  // namespace platform
