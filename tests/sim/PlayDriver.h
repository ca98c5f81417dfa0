#pragma once
// The sim played one command at a time on a save file, the way a player's runs follow one
// another: a prepared save is written as bare keys, each run asks and reads its answers as it
// goes, and ends with `quit` or `kill` wherever the test decides.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/SqliteStore.h"

namespace play {

// Keys as a player's save holds them; ints unless written as floats.
using Keys = std::map<std::string, std::variant<int, float>>;

// Writes `keys`, and nothing else, into a new save file at `path`.
inline void WriteSave(const std::string& path, const Keys& keys) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    platform::OpenReport report;
    auto store = platform::OpenSqliteStore(path, report);
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : keys) {
        if (const int* i = std::get_if<int>(&value))
            store->SetInt(key, *i);
        else
            store->SetFloat(key, std::get<float>(value));
    }
    store->EndFrame();
}

// The save's keys as the next start would read them.
inline std::map<std::string, platform::StoredValue> ReadSave(const std::string& path) {
    platform::OpenReport report;
    auto store = platform::OpenSqliteStore(path, report);
    std::map<std::string, platform::StoredValue> out;
    if (store == nullptr) return out;
    for (const auto& entry : store->All()) out[entry.key] = entry.value;
    return out;
}

inline int IntKey(const std::map<std::string, platform::StoredValue>& save, const std::string& key,
                  int fallback = -999) {
    auto it = save.find(key);
    if (it == save.end()) return fallback;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v != nullptr ? *v : fallback;
}

// One run of the sim on a save. Commands go down a pipe; each `Ask` reads the one JSON line its
// command prints. Standard error goes to a file beside the save.
class SimRun {
  public:
    SimRun(const std::string& save, int fps, const std::string& screen = "1080x1920") {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        const std::string err = save + ".err";
        const std::string fpsText = std::to_string(fps);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2(errFd, STDERR_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1], errFd}) close(fd);
            execl(LIFTOFF_SIM_BINARY, LIFTOFF_SIM_BINARY, "--save", save.c_str(), "--fps",
                  fpsText.c_str(), "--screen", screen.c_str(), "--script", "-",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~SimRun() { End("quit"); }
    SimRun(const SimRun&) = delete;
    SimRun& operator=(const SimRun&) = delete;

    // A command that prints nothing (`run`, `frames`, `tap`).
    void Send(const std::string& command) {
        const std::string line = command + "\n";
        if (to_ >= 0 && write(to_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            ADD_FAILURE() << "the sim stopped reading at: " << command;
    }
    // A command that prints one JSON line; null when the sim ended instead.
    nlohmann::json Ask(const std::string& command) {
        Send(command);
        std::string line;
        if (!NextLine(line)) {
            ADD_FAILURE() << "no answer to: " << command;
            return nullptr;
        }
        return nlohmann::json::parse(line, nullptr, false);
    }
    // Runs a game second (or `seconds`) and answers `dump craft`; a failed `check` on the way
    // is reported as a test failure with its violations.
    nlohmann::json Step(double seconds = 1.0) {
        char run[32];
        std::snprintf(run, sizeof run, "run %g", seconds);
        Send(run);
        const nlohmann::json check = Ask("check");
        if (check.is_null() || !check["check"]["ok"].get<bool>()) {
            ADD_FAILURE() << "check: " << check.dump();
            ++violations_;
        }
        return Ask("dump craft");
    }
    int violations() const { return violations_; }

    // Ends the run with `quit` or `kill` and answers the exit status (0 expected either way).
    int End(const std::string& how) {
        if (pid_ <= 0) return status_;
        Send(how);
        close(to_);
        std::string rest;
        while (NextLine(rest)) {
        }
        close(from_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }

  private:
    bool NextLine(std::string& line) {
        for (;;) {
            if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            char chunk[65536];
            const ssize_t n = read(from_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    int status_ = -1;
    int violations_ = 0;
    std::string buffer_;
};

}  // namespace play
