// SPDX-License-Identifier: MIT
// The end of the game: the game-over dialog over a hidden display, and the restart that wipes
// every saved value and starts the game afresh.
#include <gtest/gtest.h>

#include "foundation/windows/UIRootTwoD.h"
#include "platform/store/SqliteStore.h"
#include "windows/GameOverWindow.h"
#include "windows/Relauncher.h"
#include "windows/SimRunner.h"
#include "windows/WindowsTestSupport.h"

using platform::LogLevel;

namespace {

class GameOverTest : public BootedGameTest {
  protected:
    void TearDown() override {
        Relauncher::SetHandler(nullptr);
        BootedGameTest::TearDown();
    }
};

TEST_F(GameOverTest, TheDialogHidesTheMainDisplayAndOffersOneButton) {
    GameOverWindow::OpenThis();
    GameOverWindow* over = GameOverWindow::Instance();
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(over->hasOpen);
    EXPECT_EQ(over->gameObject()->parent(), UIRootTwoD::Instance()->modalCanvas);
    EXPECT_FALSE(Shown("Root"));
    EXPECT_TRUE(Main().hasOpen);  // hidden, not closed
    ASSERT_NE(over->btnRestart, nullptr);
    EXPECT_EQ(over->btnRestart->listenerCount(), 1u);
    GameOverWindow::CloseThis();
    EXPECT_EQ(over->btnRestart->listenerCount(), 0u);
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

TEST_F(GameOverTest, RestartWipesTheStoreLogsAndAsksTheFrontEndToRelaunch) {
    ASSERT_GT(Store().Count(), 0u);
    int relaunches = 0;
    size_t keysAtRelaunch = 99;
    Relauncher::SetHandler([&] {
        ++relaunches;
        keysAtRelaunch = Store().Count();
    });
    GameOverWindow::OpenThis();
    RunSeconds(0.5f);  // the opening animation
    EXPECT_EQ(platform::TapPath("Win_GameOverWindow/Root/win/btnNext"), "");
    EXPECT_EQ(relaunches, 1);
    EXPECT_EQ(keysAtRelaunch, 0u);
    EXPECT_EQ(Store().Count(), 0u);
    EXPECT_EQ(platform::Log::History().back().text, " ResartApp");
}

TEST_F(GameOverTest, WithoutAFrontEndToRelaunchTheWipedStoreWaitsForTheNextStart) {
    Relauncher::SetHandler(nullptr);
    GameOverWindow::OpenThis();
    EXPECT_EQ(platform::TapPath("Win_GameOverWindow/Root/win/btnNext"), "");
    EXPECT_EQ(Store().Count(), 0u);
    Restart();
    EXPECT_FALSE(GameOverWindow::Instance()->hasOpen);
    EXPECT_TRUE(Shown("Root"));
}

TEST_F(GameOverTest, TheCopyWindowDoesNothing) {
    CopyWindow::OpenThis();
    ASSERT_NE(CopyWindow::Instance(), nullptr);
    EXPECT_TRUE(CopyWindow::Instance()->hasOpen);
    CopyWindow::CloseThis();
    EXPECT_FALSE(CopyWindow::Instance()->hasOpen);
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

using RestartSimTest = SimRunnerTest;

TEST_F(RestartSimTest, TheSimBootsAFreshGameOnTheWipedStoreAndTheScriptGoesOn) {
    const std::vector<std::string> save{"--save", Path("save.db")};
    // A game played a little and ended in order, so its teardown values are saved too.
    ASSERT_EQ(Script("run 2\nquit\n", save).status, 0);

    SimResult run = Script(
        "dump store\n"
        "gameover\n"
        "shown Win_MainWindow/Root\n"
        "tap Win_GameOverWindow/Root/win/btnNext\n"
        "dump store\n"
        "frames 1\n"
        "dump windows\n"
        "dump store\n"
        "dump log\n",
        save);
    ASSERT_EQ(run.status, 0) << run.err;
    auto lines = run.lines();
    ASSERT_EQ(lines.size(), 6u) << run.out;
    EXPECT_GT(lines[0]["store"].size(), 10u);
    EXPECT_EQ(lines[1]["shown"], false);
    // Wiped, and the old game's teardown wrote nothing into it.
    EXPECT_EQ(lines[2]["store"], nlohmann::json::object());
    // The new game has its main window and no game-over dialog.
    ASSERT_EQ(lines[3]["windows"].size(), 1u);
    EXPECT_EQ(lines[3]["windows"][0]["name"], "MainWindow");

    // Exactly what a first start writes in its first frame.
    SimResult fresh = Script("frames 1\ndump store\n", {"--save", Path("fresh.db")});
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(lines[4], fresh.lines().at(0));

    int boots = 0;
    bool restartLogged = false;
    for (const auto& l : lines[5]["log"]) {
        if (l["text"] == " Launch Awake Begin......") ++boots;
        if (l["text"] == " ResartApp") restartLogged = true;
    }
    EXPECT_EQ(boots, 2);
    EXPECT_TRUE(restartLogged);

    // And the next start finds the fresh game.
    SimResult next = Script("dump windows\nframes 1\ndump windows\n", save);
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.lines().at(1)["windows"].size(), 1u);
}

}  // namespace
