// SPDX-License-Identifier: MIT
// The saves of an orderly end, made while the game goes on (a browser page once hidden): the
// same running regrowth timers the teardown would keep, kept at once, and the game unharmed.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The mid-game example, one of its rocks broken: its regrowth timer runs.
const fs::path kMidGame = fs::path(LIFTOFF_TEST_FIXTURES) / "../../examples/mid-game.db";

std::map<std::string, float> Timers() {
    std::map<std::string, float> timers;
    for (const platform::StoreEntry& e : platform::Engine::Get().store().All())
        if (e.key.rfind("BIGNOWTIME", 0) == 0) timers[e.key] = std::get<float>(e.value);
    return timers;
}

class SuspendSaveTest : public GameTest {
  protected:
    // The example's values in a memory store: the test changes no file.
    void BootMidGame() {
        auto save = platform::OpenSqliteStore(kMidGame.string());
        auto store = std::make_unique<platform::MemoryStore>();
        for (const platform::StoreEntry& e : save->All()) store->Write(e.key, e.value);
        store->SetInt("ISEXHAUSTstone01", 1);
        GameApp::Boot(GameOptions{}, std::move(store));
        RunSeconds(20);
    }
};

TEST_F(SuspendSaveTest, KeepsTheTimersTheTeardownWouldAndTheGameGoesOn) {
    ASSERT_TRUE(fs::exists(kMidGame));
    BootMidGame();
    const std::map<std::string, float> before = Timers();
    GameApp::SaveForSuspend();
    const std::map<std::string, float> suspended = Timers();
    ASSERT_FALSE(suspended.empty());
    EXPECT_NE(suspended, before) << "no timer ran in 20 s: the test shows nothing";

    const float gameTime = platform::Time::time();
    RunFrames(2);
    EXPECT_GT(platform::Time::time(), gameTime) << "the game stopped";

    // The same game ended in order at the moment of the suspend.
    ResetProcessState();
    BootMidGame();
    GameApp::Quit();
    EXPECT_EQ(Timers(), suspended) << "the teardown keeps other timers than the suspend";
}

}  // namespace
