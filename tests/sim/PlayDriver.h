// SPDX-License-Identifier: MIT
#pragma once
// The sim played one command at a time on a save file, the way a player's runs follow one
// another: a prepared save is written as bare keys, each run asks and reads its answers as it
// goes, and ends with `quit` or `kill` wherever the test decides.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "support/SimPipe.h"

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
// command prints. Standard error goes to a file beside the save, kept across the save's runs.
class SimRun {
  public:
    SimRun(const std::string& save, int fps, const std::string& screen = "1080x1920") {
        if (!sim_.Start(LIFTOFF_SIM_BINARY,
                        {"--save", save, "--fps", std::to_string(fps), "--screen", screen},
                        save + ".err", SimPipe::ErrFile::Append))
            ADD_FAILURE() << "the sim did not start";
    }
    ~SimRun() { End("quit"); }
    SimRun(const SimRun&) = delete;
    SimRun& operator=(const SimRun&) = delete;

    // A command that prints nothing (`run`, `frames`, `tap`).
    void Send(const std::string& command) {
        if (sim_.Running() && !sim_.Send(command))
            ADD_FAILURE() << "the sim stopped reading at: " << command;
    }
    // A command that prints one JSON line; null when the sim ended instead.
    nlohmann::json Ask(const std::string& command) {
        Send(command);
        std::string line;
        if (!sim_.ReadLine(line)) {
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
        if (!sim_.Running()) return status_;
        Send(how);
        status_ = sim_.Wait();
        return status_;
    }

  private:
    SimPipe sim_;
    int status_ = -1;
    int violations_ = 0;
};

}  // namespace play
