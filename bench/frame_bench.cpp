// SPDX-License-Identifier: MIT
// What a frame costs: the idle island, a full crew filling the storages, the late game's crew
// building the rocket, and how fast the headless game runs through game time. Each is also run on
// the engine's plain passes (every component visited, the interface laid out each frame), the way
// frames were run before the callback lists, so both figures come from the same build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "bench_boot.h"
#include "foundation/core/Singleton.h"
#include "game/GameApp.h"
#include "late_game.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"
#include "workers/PlayerWork.h"
#include "world/BackgroundMgr.h"
#include "world/RocketControl.h"

namespace {

using namespace late_game;

// Late in the game: storages, house and tools built, eleven at work, the storages empty.
// The crew fills them in about half a minute of game time, then rests by the fire.
const std::map<std::string, int>& BusySave() {
    static const std::map<std::string, int> keys = {
        {"BUILDLV1011", 5}, {"BUILDLV1001", 3}, {"BUILDLV1061", 1}, {"BUILDLV1051", 1},
        {"BUILDLV1071", 3}, {"BUILDLV1081", 3}, {"PLAYERNUM", 11},
    };
    return keys;
}
constexpr int kBusyFrames = 20 * 60;  // frames of work after each boot

// The memory store, counting the frames that write: on a save file each of them is a commit.
class CountingStore final : public platform::KeyValueStore {
  public:
    std::optional<platform::StoredValue> Read(const std::string& key) const override {
        return inner_.Read(key);
    }
    void Write(const std::string& key, const platform::StoredValue& value) override {
        written_ = true;
        inner_.Write(key, value);
    }
    void DeleteAll() override { inner_.DeleteAll(); }
    std::vector<platform::StoreEntry> All() const override { return inner_.All(); }
    size_t Count() const override { return inner_.Count(); }
    void EndFrame() override {
        writingFrames += written_ ? 1 : 0;
        written_ = false;
    }
    long long writingFrames = 0;

  private:
    platform::MemoryStore inner_;
    bool written_ = false;
};
CountingStore* g_store = nullptr;  // the store of the last boot

void BootOn(const std::map<std::string, int>& keys, bool slow) {
    auto store = std::make_unique<CountingStore>();
    for (const auto& [key, value] : keys) store->SetInt(key, value);
    store->EndFrame();
    g_store = store.get();
    BootIsland(std::move(store), slow);
}

void Boot(bool busy, bool slow) {
    static const std::map<std::string, int> fresh;
    BootOn(busy ? BusySave() : fresh, slow);
}

void ListCounters(benchmark::State& state) {
    const platform::Scene& scene = platform::Engine::Get().scene();
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
    state.counters["frame_list"] = static_cast<double>(scene.UpdateListSize());
    state.counters["physics_list"] = static_cast<double>(scene.FixedUpdateListSize());
    state.counters["start_list"] = static_cast<double>(scene.StartListSize());
}

// Frames of 1/60 s, timed one by one: median, 99th percentile and allocations per frame. A
// busy crew is booted again, outside the timing, each time it would have filled the storages.
void RunFrames(benchmark::State& state, bool busy, bool slow) {
    Boot(busy, slow);
    for (int i = 0; i < 120; ++i) GameApp::Frame(1.0f / 60);  // the crew sets out
    std::vector<double> micros;
    micros.reserve(1 << 16);
    long long allocations = 0, since = AllocationCount();
    int framesSinceBoot = 0;
    for (auto _ : state) {
        if (busy && ++framesSinceBoot > kBusyFrames) {
            state.PauseTiming();
            allocations += AllocationCount() - since;
            Boot(busy, slow);
            for (int i = 0; i < 120; ++i) GameApp::Frame(1.0f / 60);
            framesSinceBoot = 1;
            since = AllocationCount();
            state.ResumeTiming();
        }
        TraceAllocations(true);
        const auto t0 = std::chrono::steady_clock::now();
        GameApp::Frame(1.0f / 60);
        const auto t1 = std::chrono::steady_clock::now();
        TraceAllocations(false);
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    allocations += AllocationCount() - since;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    }
    ListCounters(state);
}

void BM_FrameIdleIsland(benchmark::State& state) {
    RunFrames(state, false, state.range(0) != 0);
}
BENCHMARK(BM_FrameIdleIsland)->ArgName("slow")->Arg(0)->Arg(1);

void BM_FrameBusyCrew(benchmark::State& state) {
    RunFrames(state, true, state.range(0) != 0);
}
BENCHMARK(BM_FrameBusyCrew)->ArgName("slow")->Arg(0)->Arg(1);

int WorkersAtWork() {
    int busy = 0;
    for (PlayerControl* w : PlayerMgr::Instance().AllBodies())
        busy += w->playerWorkCdt == PlayerWorkCdt::Work ? 1 : 0;
    return busy;
}

int WorkersWalking() {
    int walking = 0;
    PlayerMgr::Instance().ForEachBody([&walking](const PlayerControl& w) {
        walking += w.playerWork != nullptr && w.playerWork->IsWalking() ? 1 : 0;
    });
    return walking;
}

// Booted on the late save, lent the advert worker, warmed up; answers an error, or "" when the
// crew is out delivering to the rocket.
std::string BootLateGame(bool slow) {
    BootOn(LateGameSave(), slow);
    PlayerMgr::Instance().ADFriend(true);
    for (int i = 0; i < kLateWarmUpFrames; ++i) GameApp::Frame(1.0f / 60);
    if (PlayerMgr::Instance().workThings != WorkThings::Rocket)
        return "the crew is not on the rocket";
    if (RocketStillNeeds() <= 0) return "the rocket is not waiting for material";
    if (WorkersAtWork() < kLateMinAtWork)
        return "only " + std::to_string(WorkersAtWork()) + " workers at work after the warm-up";
    return "";
}

// Frames timed one by one as in RunFrames; the rocket is refilled (outside the timing) before
// its need could be met.
void BM_FrameLateGame(benchmark::State& state) {
    const bool slow = state.range(0) != 0;
    if (std::string error = BootLateGame(slow); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> micros;
    micros.reserve(1 << 16);
    long long allocations = 0, atWork = 0, walking = 0, delivered = 0;
    int refills = 0, need = RocketStillNeeds();
    const long long writesBefore = g_store->writingFrames;
    for (auto _ : state) {
        const long long before = AllocationCount();
        TraceAllocations(true);
        const auto t0 = std::chrono::steady_clock::now();
        GameApp::Frame(1.0f / 60);
        const auto t1 = std::chrono::steady_clock::now();
        TraceAllocations(false);
        allocations += AllocationCount() - before;
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        const long long writingFrames = g_store->writingFrames;
        atWork += WorkersAtWork();
        walking += WorkersWalking();
        const int now = RocketStillNeeds();
        delivered += need - now;
        need = now;
        if (need < kLateRefillBelow) {
            state.PauseTiming();
            if (need < 0) {
                state.SkipWithError("the rocket left its build");
                return;
            }
            RefillRocket();
            g_store->EndFrame();  // the refill's own writes are not the frames'
            g_store->writingFrames = writingFrames;
            ++refills;
            need = RocketStillNeeds();
            state.ResumeTiming();
        }
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["at_work"] = static_cast<double>(atWork) / frames;
    state.counters["walking"] = static_cast<double>(walking) / frames;
    // Units handed to the rocket per game second of timed frames.
    state.counters["delivered_per_s"] = static_cast<double>(delivered) * 60.0 / frames;
    state.counters["refills"] = refills;
    // Frames that wrote to the save; on a save file, each commits once.
    state.counters["writing_frames"] =
        static_cast<double>(g_store->writingFrames - writesBefore) / frames;
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    }
    ListCounters(state);
}
BENCHMARK(BM_FrameLateGame)->ArgName("slow")->Arg(0)->Arg(1);

// Game seconds per wall second, as `liftoff-sim --fps N --seconds S` runs them after its boot:
// each iteration is one game minute (on the busy save, the first half of it at work).
void SimSpeed(benchmark::State& state, bool busy) {
    const int fps = static_cast<int>(state.range(0));
    const bool slow = state.range(1) != 0;
    Boot(busy, slow);
    const float dt = 1.0f / static_cast<float>(fps);
    for (auto _ : state)
        for (int i = 0; i < 60 * fps; ++i) GameApp::Frame(dt);
    state.counters["speedup"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    ListCounters(state);
}

void BM_SimSpeedFreshSave(benchmark::State& state) {
    SimSpeed(state, false);
}
BENCHMARK(BM_SimSpeedFreshSave)
    ->ArgNames({"fps", "slow"})
    ->Args({60, 0})
    ->Args({60, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond);

void BM_SimSpeedBusySave(benchmark::State& state) {
    SimSpeed(state, true);
}
BENCHMARK(BM_SimSpeedBusySave)
    ->ArgNames({"fps", "slow"})
    ->Args({60, 0})
    ->Args({60, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
