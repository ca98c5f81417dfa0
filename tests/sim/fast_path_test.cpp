// SPDX-License-Identifier: MIT
// The engine's short cuts (callback lists, type lists, the interface laid out only when
// something it reads changed) against its plain passes (LIFTOFF_ENGINE_SLOW_PATH=1): the same
// long script on the same save, with a crew at work, taps and several game minutes, prints
// byte for byte the same dumps and leaves the same save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "support/SimProcess.h"

namespace {

// Storages, house and tools built, a crew of eight, empty storages: they go straight to work.
const std::map<std::string, int>& BusySave() {
    static const std::map<std::string, int> keys = {
        {"BUILDLV1011", 5}, {"BUILDLV1001", 3}, {"BUILDLV1061", 1}, {"BUILDLV1051", 1},
        {"BUILDLV1071", 3}, {"BUILDLV1081", 3}, {"PLAYERNUM", 8},
    };
    return keys;
}

// Taps on the main window's buttons and on open ground, dumps between long runs; the last
// dumps read everything the game keeps.
const char* kScript =
    "frames 1\n"
    "dump state\n"
    "tapscreen 277 1770\n"
    "run 2\n"
    "dump windows\n"
    "tapscreen 540 1500\n"
    "run 30\n"
    "dump state\n"
    "tapscreen 200 300\n"
    "tapscreen 900 1700\n"
    "run 45.5\n"
    "dump ui\n"
    "craft Axe\n"
    "deliver Wood 6\n"
    "arrive\n"
    "run 60\n"
    "dump craft\n"
    "dump state\n"
    "tapscreen 277 1770\n"
    "frames 7\n"
    "dump ui\n"
    "run 180\n"
    "dump state\n"
    "dump ui\n"
    "dump store\n"
    "dump log\n";

class FastPathTest : public SimProcessTest {
  protected:
    // A fresh folder per run holding the same save under the same name, so that even the
    // log's line naming the save file matches.
    std::string PrepareRun(const std::string& name) const {
        const std::string run = Path(name);
        EXPECT_EQ(mkdir(run.c_str(), 0755), 0);
        {
            auto store = platform::OpenSqliteStore(run + "/save.db");
            for (const auto& [key, value] : BusySave()) store->SetInt(key, value);
            store->EndFrame();
        }
        std::ofstream(run + "/script") << kScript;
        return run;
    }

    SimRun Sim(const std::string& run, int fps, bool slow) const {
        SimStart start{run, {{"LIFTOFF_ENGINE_SLOW_PATH", std::nullopt}}};
        if (slow) start.env[0].second = "1";
        return Run({"--save", "save.db", "--fps", std::to_string(fps), "--script", "script"}, "",
                   start);
    }

    // The save as the sim dumps it after the run.
    std::string SavedKeys(const std::string& run) const {
        std::ofstream(run + "/dump") << "dump store\nkill\n";
        // Loaded and dumped before any frame runs: the keys as the run left them.
        return Run({"--save", "save.db", "--script", "dump"}, "", {run}).out;
    }
};

TEST_F(FastPathTest, TheShortCutsChangeNoDumpLineAndNoSavedKey) {
    // 60 frames a second, and the longest frames the engine allows (many physics steps each).
    for (int fps : {60, 3}) {
        SCOPED_TRACE("fps " + std::to_string(fps));
        const std::string fastRun = PrepareRun("fast" + std::to_string(fps));
        const std::string slowRun = PrepareRun("slow" + std::to_string(fps));
        SimRun fast = Sim(fastRun, fps, false);
        SimRun slow = Sim(slowRun, fps, true);
        ASSERT_EQ(slow.status, 0) << slow.err;
        ASSERT_EQ(fast.status, 0) << fast.err;
        // Line by line, so that a failure names the first dump that differs.
        const std::vector<std::string> fastLines = fast.outLines(), slowLines = slow.outLines();
        ASSERT_EQ(fastLines.size(), 11u);  // every dump of the script printed its line
        ASSERT_EQ(slowLines.size(), fastLines.size());
        for (size_t i = 0; i < fastLines.size(); ++i)
            EXPECT_EQ(fastLines[i], slowLines[i]) << "dump line " << i + 1;
        EXPECT_EQ(fast.err, slow.err);
        const std::string fastSave = SavedKeys(fastRun), slowSave = SavedKeys(slowRun);
        EXPECT_NE(fastSave.find("\"store\""), std::string::npos) << fastSave;
        EXPECT_EQ(fastSave, slowSave);
    }
}

// The run above must have had the crew at work, or it compares two idle islands.
TEST_F(FastPathTest, TheComparedRunHasTheCrewWalking) {
    const std::string run = PrepareRun("crew");
    // Looked at every half second of the first ten: short walks may all be over at any one.
    std::string script;
    for (int i = 0; i < 20; ++i) script += "run 0.5\ndump state\n";
    std::ofstream(run + "/script") << script;
    SimRun end = Sim(run, 60, false);
    ASSERT_EQ(end.status, 0) << end.err;
    EXPECT_NE(end.out.find("\"moving\":true"), std::string::npos) << end.out.substr(0, 2000);
}

}  // namespace
