// SPDX-License-Identifier: MIT
#include "SimGame.h"

#include "AdsCommands.h"
#include "SaveStore.h"
#include "foundation/core/Singleton.h"
#include "game/GameApp.h"
#include "platform/Engine.h"
#include "windows/GameSettings.h"
#include "windows/Relauncher.h"

namespace {

// The engine owns the store it is given; this one only passes every call on, so the real
// store stays with the sim across boots.
class BorrowedStore : public platform::KeyValueStore {
  public:
    explicit BorrowedStore(platform::KeyValueStore& store) : store_(store) {}
    std::optional<platform::StoredValue> Read(const std::string& key) const override {
        return store_.Read(key);
    }
    void Write(const std::string& key, const platform::StoredValue& value) override {
        store_.Write(key, value);
    }
    void DeleteAll() override { store_.DeleteAll(); }
    std::vector<platform::StoreEntry> All() const override { return store_.All(); }
    size_t Count() const override { return store_.Count(); }
    void EndFrame() override { store_.EndFrame(); }

  private:
    platform::KeyValueStore& store_;
};

GameOptions GameOptionsOf(const SimOptions& o) {
    GameOptions g;
    g.assetsDir = o.assetsDir;
    g.refdataDir = o.refdataDir;
    g.screenWidth = o.screenWidth;
    g.screenHeight = o.screenHeight;
    g.seed = o.seed;
    // The sim has no wall clock: its now is the save's own moment, plus --away.
    g.clock.awaySeconds = o.away.value_or(0);
    g.clock.frameSeconds = 1.0f / static_cast<float>(o.fps);
    return g;
}

}  // namespace

SimGame::SimGame(const SimOptions& options) : options_(options), store_(OpenStoreForRun(options)) {}

SimGame::~SimGame() {
    Relauncher::SetHandler(nullptr);
    platform::Engine::Get().SetStore(nullptr);
}

void SimGame::Boot() {
    GameApp::Boot(GameOptionsOf(options_), std::make_unique<BorrowedStore>(*store_));
    ConfigureSimAdverts(options_);
    GameSettings::SetSavePath(options_.savePath);  // the settings' export copies this file
    Relauncher::SetHandler([this] { rebootRequested_ = true; });
}

void SimGame::RebootIfRequested() {
    if (!rebootRequested_) return;
    rebootRequested_ = false;
    // The old game ends first, and its teardown saves (the regrowth timers) land in the store;
    // the wipe after it leaves nothing of the old game for the new one.
    platform::Engine::Get().SetStore(nullptr);
    Relauncher::WipeSave(*store_);
    platform::Engine::Reset();
    SingletonRegistry::ResetAll();
    Boot();
}
