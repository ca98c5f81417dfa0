// SPDX-License-Identifier: MIT
#pragma once
// Runs the headless game as its real binary on a script, in a folder of its own; the windows'
// tests read its standard output as JSON lines.
#include <string>
#include <vector>

#include "support/SimProcess.h"

struct SimResult : SimRun {
    std::vector<nlohmann::json> lines() const { return jsonLines(); }
};

class SimRunnerTest : public SimProcessTest {
  protected:
    // The script on standard input, then `args`.
    SimResult Script(const std::string& script, const std::vector<std::string>& args = {}) const {
        return {SimProcessTest::Script(script, args)};
    }
    static std::string ReadAll(const std::string& path) { return ReadFileBytes(path); }
};
