/*
 * Sends each message to an in-memory history, to standard error when that is on, and to one
 * appended file when one is open. A single process-wide state holds the history, its limit and the
 * file handle, and the Log methods here read or change it through State().
 */
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdio>

namespace platform {
namespace {

struct LogState {
    std::vector<LogLine> history;
    size_t historyLimit = Log::kDefaultHistoryLimit;
    size_t dropped = 0;
    bool toStderr = true;
    FILE* file = nullptr;
};

// Built on the first call, so a static initialiser in another source file can already log before
// main.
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
    if (s.history.size() > s.historyLimit) {
        // A quarter at a time: one move of the kept lines per many lines written.
        const size_t drop = s.history.size() - (s.historyLimit - s.historyLimit / 4);
        s.history.erase(s.history.begin(), s.history.begin() + static_cast<std::ptrdiff_t>(drop));
        s.dropped += drop;
    }
    if (s.toStderr) {
        // The view need not end in a null, so its length goes along as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    if (s.file != nullptr) {
        std::fprintf(s.file, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
        // Flushed per line, so a crash does not lose lines still in the stdio buffer.
        std::fflush(s.file);
    }
}

const std::vector<LogLine>& Log::History() {
    return State().history;
}
void Log::ClearHistory() {
    State().history.clear();
    State().dropped = 0;
}
size_t Log::HistoryLimit() {
    return State().historyLimit;
}
void Log::SetHistoryLimit(size_t lines) {
    // A lower limit trims nothing here; the next Write does.
    State().historyLimit = lines < 1 ? 1 : lines;
}
size_t Log::DroppedLines() {
    return State().dropped;
}
void Log::SetStderr(bool on) {
    State().toStderr = on;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    // The old file closes first, so a failed open leaves file logging off.
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

}  // namespace platform
