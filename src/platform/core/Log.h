// SPDX-License-Identifier: MIT
#pragma once
// One line per message, three levels, to stderr, an optional file and any captures.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // The newest lines since start (or since ClearHistory), oldest first, for the sim's
    // "dump log" and tests. At most HistoryLimit() are kept, so a session that runs for days
    // does not grow without end: once the limit is passed, the oldest quarter goes at once.
    // Standard error and the file still get every line.
    static const std::vector<LogLine>& History();
    static void ClearHistory();
    static constexpr size_t kDefaultHistoryLimit = 10000;
    static size_t HistoryLimit();
    static void SetHistoryLimit(size_t lines);  // at least 1
    // Lines written but no longer in History().
    static size_t DroppedLines();

    static void SetStderr(bool on);
    // Appends to this file, after a line with the time and a session marker; an empty path
    // closes it, the path already open keeps it. Returns false when it cannot be opened or
    // takes no bytes (/dev/full). A regular file past FileLimit() bytes is moved aside as
    // PATH.1 (the one before is dropped) when opened and as it grows, so the log stays bounded.
    static bool SetFile(const std::string& path);
    static constexpr uint64_t kDefaultFileLimit = 4u << 20;
    static void SetFileLimit(uint64_t bytes);  // at least 1024
    // True once a line could not be written to the file (a full disk): a program that was
    // asked for the file says so as it exits.
    static bool FileFailed();
};

}  // namespace platform
