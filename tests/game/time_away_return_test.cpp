// SPDX-License-Identifier: MIT
// The time away after a stop with the level under way (a browser page hidden, then shown): the
// stopped time is played by the same catch-up as at start, under the same switch and cap, and
// the save's last played moment comes out at the clock's now whatever was skipped.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "foundation/windows/BaseWindow.h"
#include "foundation/windows/WindowMgr.h"
#include "game/GameApp.h"
#include "game/TimeAway.h"
#include "platform/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

const fs::path kMidGame = fs::path(LIFTOFF_TEST_FIXTURES) / "../../examples/mid-game.db";
constexpr int64_t kNow = 1'800'000'000;  // the clock at boot, UTC seconds

class TimeAwayReturnTest : public GameTest {
  protected:
    // The example's values in a memory store, last played at the boot's now: nothing is
    // played at start. The level's first frame and a little play follow.
    void Boot(const AwaySettings& away) {
        // A copy: other tests open the example at the same time, and it stays as it is.
        const fs::path copy = fs::temp_directory_path() /
                              ("liftoff-away-return-" + std::to_string(::getpid()) + ".db");
        fs::copy_file(kMidGame, copy, fs::copy_options::overwrite_existing);
        auto save = platform::OpenSqliteStore(copy.string());
        ASSERT_NE(save, nullptr) << "the example cannot be read";
        auto store = std::make_unique<platform::MemoryStore>();
        for (const platform::StoreEntry& e : save->All()) store->Write(e.key, e.value);
        save.reset();
        fs::remove(copy);
        store->SetInt(TimeAway::kKey, static_cast<int32_t>(kNow));
        GameOptions options;
        options.away = away;
        options.clock.nowUtc = kNow;
        GameApp::Boot(options, std::move(store));
        RunSeconds(2);
        ASSERT_FALSE(TimeAway::Instance().CatchingUp()) << "the start had time to play";
    }
    static void PlayItAll() {
        for (int i = 0; i < 1'000'000 && GameApp::CatchUp(64); ++i) {
        }
    }
    static int Moment() { return platform::Engine::Get().store().GetInt(TimeAway::kKey, -1); }
    static bool SummaryOpen() {
        BaseWindow* w = WindowMgr::Instance().GetWindow("AwayWindow");
        return w != nullptr && w->hasOpen;
    }
};

struct ReturnCase {
    const char* name;
    double away;
    AwaySettings settings;
    double played;  // game seconds the catch-up plays
    bool summary;   // "While you were away" opens
};

TEST_F(TimeAwayReturnTest, PlaysTheStoppedTimeUnderTheSwitchAndTheCap) {
    ASSERT_TRUE(fs::exists(kMidGame));
    const ReturnCase cases[] = {
        {"ten minutes", 600, {}, 600, true},
        {"half a minute, too short to tell", 30, {}, 30, false},
        {"past the cap", 7200, {true, 1800.0}, 1800, true},
        {"switched off", 600, {false, std::nullopt}, 0, false},
        {"no time", 0, {}, 0, false},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProcessState();
        Boot(c.settings);
        if (HasFatalFailure()) return;
        const double gameBefore = platform::Time::time();
        RunFrames(1);  // the moment as play keeps it, written at its whole second
        const int momentBefore = Moment();
        const double gameAtStop = platform::Time::time();

        TimeAway::Instance().Returned(c.away);
        EXPECT_EQ(TimeAway::Instance().CatchingUp(), c.played > 0);
        EXPECT_NEAR(TimeAway::Instance().SecondsToPlay(), c.played, 0.5);
        PlayItAll();
        EXPECT_NEAR(platform::Time::time() - gameAtStop, c.played, 0.5);
        EXPECT_EQ(SummaryOpen(), c.summary);
        // What was not played is skipped: the moment stands at the clock's now all the same.
        RunFrames(1);
        EXPECT_NEAR(Moment(), momentBefore + c.away, 1.5);
        EXPECT_GT(platform::Time::time(), gameBefore);
    }
}

TEST_F(TimeAwayReturnTest, AStopDuringACatchUpAddsToWhatIsLeftUnderOneCap) {
    ASSERT_TRUE(fs::exists(kMidGame));
    Boot({true, 1000.0});
    if (HasFatalFailure()) return;
    TimeAway& away = TimeAway::Instance();
    away.Returned(600);
    ASSERT_TRUE(GameApp::CatchUp(300));  // 100 s of the 600 played
    away.Returned(300);
    EXPECT_NEAR(away.SecondsLeft(), 800, 0.5);
    away.Returned(5000);  // the cap holds the whole of what is left
    EXPECT_NEAR(away.SecondsLeft(), 1000, 0.5);
    const double before = platform::Time::time();
    PlayItAll();
    EXPECT_NEAR(platform::Time::time() - before, 1000, 0.5);
    EXPECT_NEAR(away.SecondsPlayed(), 1100, 0.5);
    EXPECT_TRUE(SummaryOpen());
}

}  // namespace
