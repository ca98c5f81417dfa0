#pragma once
// One line per message, three levels, to stderr, an optional file and any captures.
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

    // Every line since start (or since ClearHistory), for the sim's "dump log" and tests.
    static const std::vector<LogLine>& History();
    static void ClearHistory();

    static void SetStderr(bool on);
    // Appends to this file; an empty path closes it. Returns false when it cannot be opened.
    static bool SetFile(const std::string& path);
};

}  // namespace platform
