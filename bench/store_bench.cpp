// SPDX-License-Identifier: MIT
// What the save costs a frame: writes kept one by one (each its own commit, as the store did
// before frames) against the frame's writes kept together at its end, and a frame that writes
// nothing. A regrowth writes four keys in one frame; a delivery of a recipe a handful.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/core/Singleton.h"
#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// A save in a private folder, removed when the benchmark is done with it.
class BenchSave {
  public:
    BenchSave() {
        std::string pattern = (fs::temp_directory_path() / "liftoff-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        platform::Log::SetStderr(false);
        store_ = platform::OpenSqliteStore(dir_ + "/save.db");
    }
    ~BenchSave() {
        store_.reset();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    platform::KeyValueStore& store() { return *store_; }
    std::unique_ptr<platform::KeyValueStore> Take() { return std::move(store_); }

  private:
    std::string dir_;
    std::unique_ptr<platform::KeyValueStore> store_;
};

const std::string& KeyOf(int i) {
    static const std::string keys[] = {
        "HPwood31",    "ISEXHAUSTwood31",  "BIGNOWTIMEwood31", "EXHAUSTNUMwood", "NUM0",
        "NUM1",        "LISTNUM1",         "LISTNUM2",         "FUNCTIONCDT",    "BUILDNUM1",
        "CRAFTINGCDT", "FUNCTIONSTATEAxe", "PLAYERNUM",        "NEWFRIENDNUM",   "TREASURENUM0",
        "GUIDE"};
    return keys[i % 16];
}

// Each write its own commit: a kill between two of them could keep half of the frame.
void BM_StoreFrameCommitEachWrite(benchmark::State& state) {
    BenchSave save;
    int32_t n = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            save.store().SetInt(KeyOf(i), ++n);
            save.store().EndFrame();
        }
        save.store().EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreFrameCommitEachWrite)->Arg(1)->Arg(4)->Arg(16);

// The frame's writes in one commit at its end; Arg(0) is the frame that writes nothing.
void BM_StoreFrameCommitAtFrameEnd(benchmark::State& state) {
    BenchSave save;
    int32_t n = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) save.store().SetInt(KeyOf(i), ++n);
        save.store().EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreFrameCommitAtFrameEnd)->Arg(0)->Arg(1)->Arg(4)->Arg(16);

// The booted island on a save file, as the desktop runs it.
void BM_IslandFrameOnASaveFile(benchmark::State& state) {
    SingletonRegistry::ResetAll();
    platform::Engine::Reset();
    BenchSave save;
    GameApp::Boot(GameOptions{}, save.Take());
    for (int i = 0; i < 120; ++i) GameApp::Frame(1.0f / 60);  // the start's writes, kept
    for (auto _ : state) GameApp::Frame(1.0f / 60);
    // Ends the game while the save's folder is still there.
    platform::Engine::Reset();
}
BENCHMARK(BM_IslandFrameOnASaveFile);

}  // namespace
