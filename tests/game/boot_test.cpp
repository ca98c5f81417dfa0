// SPDX-License-Identifier: MIT
// The boot: settings at creation, the start order on the first frame, the saved level.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/refdata/RefBase.h"
#include "foundation/scene/CoDelegator.h"
#include "foundation/scene/ObjectPool.h"
#include "game/GameApp.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "game/LevelMgr.h"
#include "platform/Engine.h"
#include "platform/store/MemoryStore.h"
#include "support/TestSupport.h"

using platform::LogLevel;

namespace {

// A store that remembers the order of reads and writes, and what the boot had done by the
// time the first key was touched.
class RecordingStore : public platform::KeyValueStore {
  public:
    // Filled once by Note(). Because logLines is the length of the log history at that moment,
    // history[logLines - 1] is the last line logged before the store was touched.
    struct Snapshot {
        size_t logLines = 0;
        bool poolCreated = false;
    };
    // Mutable, like atFirstAccess, because Read() is const and still has to record.
    mutable std::vector<std::string> reads;
    std::vector<std::string> writes;
    // Stays empty until the first Read() or Write(); DeleteAll(), All() and Count() do not set it.
    mutable std::optional<Snapshot> atFirstAccess;

    std::optional<platform::StoredValue> Read(const std::string& key) const override {
        // Note() comes before the key is recorded and the value fetched, so the snapshot shows the
        // state the boot had reached before this access.
        Note();
        reads.push_back(key);
        return values_.Read(key);
    }
    void Write(const std::string& key, const platform::StoredValue& value) override {
        Note();
        writes.push_back(key);
        values_.Write(key, value);
    }
    void DeleteAll() override { values_.DeleteAll(); }
    std::vector<platform::StoreEntry> All() const override { return values_.All(); }
    size_t Count() const override { return values_.Count(); }

  private:
    platform::MemoryStore values_;
    void Note() const {
        // Later accesses must not overwrite the snapshot, or it would describe the end of the boot
        // instead of its first touch of the store.
        if (atFirstAccess) return;
        atFirstAccess = Snapshot{platform::Log::History().size(),
                                 platform::Engine::Get().scene().FindRoot("Pool") != nullptr};
    }
};

class BootTest : public GameTest {
  protected:
    // Boots on the store, with the small test tables; the level starts on the first frame.
    static void Boot(std::unique_ptr<platform::KeyValueStore> store) {
        GameOptions options;
        options.refdataDir = FixturePath("refdata/basic");
        GameApp::Boot(options, std::move(store));
    }
};

TEST_F(BootTest, TheBootObjectSetsUpTheProcessAtCreation) {
    Boot(std::make_unique<platform::MemoryStore>());
    // The whole list is compared, so an extra info line or a changed order at creation fails too.
    EXPECT_EQ(Lines(LogLevel::Info), (std::vector<std::string>{" Launch Awake Begin......",
                                                               " QarnFrameWork Version:0.1.9"}));
    Launch* launch = platform::Engine::Get().scene().FindFirst<Launch>();
    ASSERT_NE(launch, nullptr);
    EXPECT_NE(launch->gameObject()->GetComponent<CoDelegator>(), nullptr);
    EXPECT_TRUE(launch->gameObject()->dontDestroyOnLoad);
    EXPECT_TRUE(platform::Engine::Get().display().keepAwake);
    EXPECT_EQ(platform::Engine::Get().display().vSyncCount, 0);
    // Nothing of the level before the first frame.
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::None);
    // The default level is written on the first frame, so right after Boot() the store must still
    // hold no key.
    EXPECT_EQ(platform::Engine::Get().store().Count(), 0u);
}

TEST_F(BootTest, AnEmptyStoreGetsLevelOneBeforeAnyManagerStarts) {
    auto store = std::make_unique<RecordingStore>();
    // Taken before the move, which leaves `store` null. The test reads through this pointer after
    // the boot, so it relies on the game keeping the store alive.
    RecordingStore* recorded = store.get();
    Boot(std::move(store));
    RunFrames(1);

    EXPECT_EQ(LevelMgr::Instance().GameLv(), 1);
    EXPECT_EQ(recorded->GetInt("GAMELV", 0), 1);
    // Stops the test here if nothing was written, since front() on an empty vector is undefined.
    ASSERT_FALSE(recorded->writes.empty());
    EXPECT_EQ(recorded->reads.front(), "GAMELV");
    EXPECT_EQ(recorded->writes.front(), "GAMELV");

    // By the time the level touches the store, the state, the tables and the pool are ready.
    ASSERT_TRUE(recorded->atFirstAccess.has_value());
    EXPECT_TRUE(recorded->atFirstAccess->poolCreated);
    const auto& history = platform::Log::History();
    // With logLines at 0 the unsigned index below would wrap round to a huge value.
    ASSERT_GE(recorded->atFirstAccess->logLines, 1u);
    // If 7 lines had been logged at the first access, this looks at history[6]. That it is the end
    // of the upgrade table shows the tables were loaded before the level was read.
    EXPECT_EQ(history[recorded->atFirstAccess->logLines - 1].text,
              "LoadTable:<upgrade> end !!! cnt:2");
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    // None here means that Loading was entered straight from the initial state.
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::None);
    EXPECT_EQ(RefBuild::cacheMap().size(), 2u);
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

TEST_F(BootTest, AStoredLevelIsTheLevelPlayed) {
    auto store = std::make_unique<platform::MemoryStore>();
    store->SetInt("GAMELV", 3);
    Boot(std::move(store));
    RunFrames(1);
    EXPECT_EQ(LevelMgr::Instance().GameLv(), 3);
    // The default of level one is for an empty store only; a saved 3 must not be overwritten by
    // it.
    EXPECT_EQ(platform::Engine::Get().store().GetInt("GAMELV", 0), 3);
}

TEST_F(BootTest, TheLevelStartsOnceHoweverManyFramesRun) {
    Boot(std::make_unique<platform::MemoryStore>());
    RunFrames(5);
    int starts = 0;
    // The line that opens the build table's load stands in for a level start: one occurrence after
    // five frames means frames 2 to 5 did not start it again.
    for (const auto& line : platform::Log::History())
        if (line.text == "LoadTable:<build> start ...") ++starts;
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
}

TEST_F(BootTest, SwitchingToTheCurrentStateComplainsButStillSwitches) {
    Boot(std::make_unique<platform::MemoryStore>());
    RunFrames(1);
    // The log must hold no errors before the switch, so that the single line expected below can
    // only come from SwitchState().
    ASSERT_TRUE(Lines(LogLevel::Error).empty());
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    EXPECT_EQ(Lines(LogLevel::Error),
              std::vector<std::string>{"The Same State, Please Check Code"});
    // After the boot preState is None, so finding Loading here proves that the switch went through
    // and was not merely refused with a message.
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
}

TEST_F(BootTest, SettingTheLevelSavesIt) {
    Boot(std::make_unique<platform::MemoryStore>());
    RunFrames(1);
    // 4 differs both from the level an empty store gets, 1, and from the fallback of GetInt(), 0,
    // so neither can pass for a saved value.
    LevelMgr::Instance().SetGameLv(4);
    EXPECT_EQ(LevelMgr::Instance().GameLv(), 4);
    EXPECT_EQ(platform::Engine::Get().store().GetInt("GAMELV", 0), 4);
}

}  // namespace
