// What a frame costs: the idle island, a full crew at work late in the game, and how fast the
// headless game runs through game time. Each is also run on the engine's plain passes (every
// component visited, the interface laid out each frame), the way frames were run before the
// callback lists, so both figures come from the same build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "foundation/core/Singleton.h"
#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"

namespace {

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

void Boot(bool busy, bool slow) {
    SingletonRegistry::ResetAll();
    platform::Engine::Reset();
    platform::Engine::Get().scene().SetSlowPath(slow);
    platform::Log::SetStderr(false);
    auto store = std::make_unique<platform::MemoryStore>();
    if (busy)
        for (const auto& [key, value] : BusySave()) store->SetInt(key, value);
    GameApp::Boot(GameOptions{}, std::move(store));
    GameApp::Frame(1.0f / 60);  // the level starts on the first frame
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
        const auto t0 = std::chrono::steady_clock::now();
        GameApp::Frame(1.0f / 60);
        const auto t1 = std::chrono::steady_clock::now();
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
