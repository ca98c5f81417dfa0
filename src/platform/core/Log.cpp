// SPDX-License-Identifier: MIT
#include "platform/core/Log.h"

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// Holds one process-wide log state and sends each message to a bounded history, to stderr and to
// an optional file. Log::Write does the fan-out; Log::SetFile opens the file through OpenFile and
// marks the start of the session. Write counts the bytes it adds, so it can tell when a regular
// file has outgrown its limit without asking the filesystem, and then has RotateFile replace it.
struct LogState {
    std::vector<LogLine> history;
    size_t historyLimit = Log::kDefaultHistoryLimit;
    size_t dropped = 0;
    bool toStderr = true;
    FILE* file = nullptr;
    std::string path;
    uint64_t fileBytes = 0;  // the file's size, while it is a regular file
    bool fileRegular = false;
    uint64_t fileLimit = Log::kDefaultFileLimit;
    bool fileFailed = false;
};

// Built on the first call, so logging also works from another file's static initializer.
LogState& State() {
    static LogState state;
    return state;
}

// The file moves aside as PATH.1 and a fresh one is started in its place. Only regular files
// move: a device or a pipe given as the log is written as it is.
bool OpenFile(LogState& s, bool rotateFirst) {
    std::error_code ec;
    s.fileRegular = std::filesystem::is_regular_file(s.path, ec);
    // The error_code overloads report failure without throwing; a path that does not exist yet
    // counts as size 0.
    s.fileBytes = s.fileRegular ? std::filesystem::file_size(s.path, ec) : 0;
    if (ec) s.fileBytes = 0;
    if (s.fileRegular && (rotateFirst || s.fileBytes > s.fileLimit)) {
        std::filesystem::rename(s.path, s.path + ".1", ec);
        s.fileBytes = 0;
    }
    s.file = std::fopen(s.path.c_str(), "a");
    if (s.file == nullptr) return false;
    // Asked again because fopen may just have created the file: the first check then said no, and
    // without this one a new log would never rotate.
    s.fileRegular = std::filesystem::is_regular_file(s.path, ec);
    return true;
}

// If reopening fails, s.file stays null, so later writes skip the file while history and stderr go
// on.
void RotateFile(LogState& s) {
    std::fclose(s.file);
    s.file = nullptr;
    if (!OpenFile(s, true)) s.fileFailed = true;
}

// "--- 2027-01-02T21:13:10Z session 4242 ---": where one run's lines begin.
bool WriteSessionMarker(LogState& s) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const int n =
        std::fprintf(s.file, "--- %s session %ld ---\n", when, static_cast<long>(getpid()));
    // Output is buffered, so a full device may only show its error at the flush; this is how
    // SetFile learns of it.
    if (n < 0 || std::fflush(s.file) != 0) return false;
    s.fileBytes += static_cast<uint64_t>(n);
    return true;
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
        // A string_view need not end in a zero byte, so the length is passed with the text.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    if (s.file != nullptr) {
        const int n = std::fprintf(s.file, "[%s] %.*s\n", LogLevelName(level),
                                   static_cast<int>(text.size()), text.data());
        // Flushing each line hands it to the system before the program can crash, and ties a
        // failure to the line that met it.
        if (n < 0 || std::fflush(s.file) != 0) s.fileFailed = true;
        s.fileBytes += n > 0 ? static_cast<uint64_t>(n) : 0;
        // Checked after the write, so a file can pass the limit by its last line; the next line
        // starts the new file.
        if (s.fileRegular && s.fileBytes > s.fileLimit) RotateFile(s);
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
// Lowering the limit trims nothing here; the next Write does.
void Log::SetHistoryLimit(size_t lines) {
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
    // Only an open file counts as the same, so after a failed rotation the same path is opened
    // afresh.
    if (s.file != nullptr && path == s.path) return true;
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    s.path = path;
    if (path.empty()) return true;  // a failure stays known after the file is closed
    s.fileFailed = false;
    if (OpenFile(s, false) && WriteSessionMarker(s)) return true;
    if (s.file != nullptr) std::fclose(s.file);
    s.file = nullptr;
    s.path.clear();
    return false;
}

void Log::SetFileLimit(uint64_t bytes) {
    State().fileLimit = bytes < 1024 ? 1024 : bytes;
}

bool Log::FileFailed() {
    return State().fileFailed;
}

}  // namespace platform
