// SPDX-License-Identifier: MIT
// A process that leaves main with the island still running, as the benchmarks do: the game is
// ended in order at exit, its teardown saves reach the save file, and the process exits cleanly
// (under the sanitizers a store or manager used after it went would end it with an error).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/GameApp.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class GameExitTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "liftoff-exit-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        GameTest::TearDown();
    }
    std::string dir_;
};

TEST_F(GameExitTest, LeavingMainWithoutQuitEndsTheGameInOrderAndKeepsItsTeardownSaves) {
    const std::string save = dir_ + "/save.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::Log::SetStderr(false);
        GameApp::Boot(GameOptions{}, platform::OpenSqliteStore(save));
        for (int i = 0; i < 30; ++i) GameApp::Frame(1.0f / 60);
        std::exit(0);  // no Quit, no Reset: static teardown alone
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    platform::OpenReport report;
    auto store = platform::OpenSqliteStore(save, report);
    ASSERT_EQ(report.outcome, platform::OpenOutcome::Opened) << report.reason;
    // The regrowth timers are written only when their nodes are torn down.
    EXPECT_TRUE(store->HasKey("BIGNOWTIMEwood01"));
    EXPECT_EQ(store->GetInt("GAMELV", 0), 1);
}

}  // namespace
