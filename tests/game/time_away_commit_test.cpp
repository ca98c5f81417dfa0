// SPDX-License-Identifier: MIT
// What the time away asks the save to keep: in a catch-up the frames of one game second go into
// one change, dated by the moment whenever the crew saved anything in it; in play every frame
// that wrote is kept as it ends.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/TimeAway.h"
#include "platform/Engine.h"
#include "platform/store/MemoryStore.h"
#include "support/TestSupport.h"

namespace {

constexpr int kMoment = 1'800'000'000;

// A store that notes each change kept: the keys written since the last one and the moment then.
class KeepingStore : public platform::KeyValueStore {
  public:
    struct Kept {
        std::vector<std::string> keys;
        int moment = -1;
    };
    explicit KeepingStore(std::vector<Kept>& kept) : kept_(kept) {}
    std::optional<platform::StoredValue> Read(const std::string& key) const override {
        return values_.Read(key);
    }
    void Write(const std::string& key, const platform::StoredValue& value) override {
        pending_.push_back(key);
        values_.Write(key, value);
    }
    void DeleteAll() override { values_.DeleteAll(); }
    std::vector<platform::StoreEntry> All() const override { return values_.All(); }
    size_t Count() const override { return values_.Count(); }
    bool HasPending() const { return !pending_.empty(); }
    void EndFrame() override {
        if (pending_.empty()) return;
        kept_.push_back({pending_, values_.GetInt("LASTPLAYED", -1)});
        pending_.clear();
    }

  private:
    platform::MemoryStore values_;
    std::vector<std::string> pending_;
    std::vector<Kept>& kept_;
};

class TimeAwayCommitTest : public GameTest {
  protected:
    // Boots on a save with storages, the house, tools and a crew of four, last played at
    // kMoment, and `away` seconds away; runs the level's first frame.
    void Boot(double away, float frameSeconds) {
        auto store = std::make_unique<KeepingStore>(kept_);
        store_ = store.get();
        const std::map<std::string, int> save = {
            {"BUILDLV1011", 2}, {"BUILDLV1001", 2}, {"BUILDLV1061", 1},     {"BUILDLV1071", 1},
            {"BUILDLV1051", 1}, {"PLAYERNUM", 4},   {"LASTPLAYED", kMoment}};
        for (const auto& [key, value] : save) store->SetInt(key, value);
        store->EndFrame();
        GameOptions options;
        options.clock.awaySeconds = away;
        options.clock.frameSeconds = frameSeconds;
        GameApp::Boot(options, std::move(store));
        GameApp::Frame(frameSeconds);
        kept_.clear();
    }
    static bool Holds(const KeepingStore::Kept& k, const std::string& key) {
        for (const std::string& written : k.keys)
            if (written == key) return true;
        return false;
    }
    std::vector<KeepingStore::Kept> kept_;
    KeepingStore* store_ = nullptr;  // the engine's, behind the time away's wrapper
};

TEST_F(TimeAwayCommitTest, ACatchUpKeepsEachGameSecondAsOneChangeDatedByTheMoment) {
    struct Case {
        const char* name;
        float frameSeconds;
    };
    const Case cases[] = {{"frames of 1/3 s", 1.0f / 3}, {"frames of 1/60 s", 1.0f / 60}};
    constexpr int kAway = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProcessState();
        Boot(kAway, c.frameSeconds);
        int frames = 0;
        while (GameApp::CatchUp(1)) ++frames;
        ASSERT_GT(frames, kAway);
        ASSERT_FALSE(kept_.empty()) << "the crew saved nothing in five minutes of work";
        // At most one change a game second, the last one at the end of the time away.
        EXPECT_LE(kept_.size(), static_cast<size_t>(kAway) + 1);
        EXPECT_EQ(kept_.back().moment, kMoment + kAway);
        int before = kMoment;
        for (const KeepingStore::Kept& k : kept_) {
            // Whatever the crew saved is dated by the second it was played in, never later.
            EXPECT_TRUE(Holds(k, "LASTPLAYED")) << k.keys.front() << " kept without the moment";
            EXPECT_GT(k.moment, before);
            before = k.moment;
        }
        // The catch-up's end keeps what is left; in play again, every frame's writes are kept
        // as it ends.
        EXPECT_FALSE(store_->HasPending());
        kept_.clear();
        for (int i = 0; i < 600; ++i) {
            GameApp::Frame(1.0f / 60);
            ASSERT_FALSE(store_->HasPending()) << "frame " << i;
        }
        EXPECT_GE(kept_.size(), 10u);  // the moment, once a game second
    }
}

}  // namespace
