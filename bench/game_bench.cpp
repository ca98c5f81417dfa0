// SPDX-License-Identifier: MIT
// A frame of the booted island: every behaviour, the background loop, regrowth, the UI layout.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "bench_boot.h"
#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/ui/UiDrawList.h"

namespace {

// Measures the booted game: a frame's time and allocations, building the interface's draw list,
// and a boot up to its first frame. Each benchmark goes through BootIsland, which resets the
// singletons and the engine first. Where allocations are reported, the counter is read after the
// warm-up, so setup isn't counted.
void BM_IslandFrame(benchmark::State& state) {
    BootIsland();
    for (int i = 0; i < 120; ++i) GameApp::Frame(1.0f / 60);  // warm up
    long long before = AllocationCount();
    for (auto _ : state) GameApp::Frame(1.0f / 60);
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(platform::Engine::Get().scene().ObjectCount());
}
BENCHMARK(BM_IslandFrame);

void BM_UiDrawList(benchmark::State& state) {
    BootIsland();
    std::vector<platform::UiDrawItem> items;
    // An untimed first build lets the vector grow, so the timed calls can reuse its capacity.
    platform::BuildUiDrawList(items);
    long long before = AllocationCount();
    for (auto _ : state) {
        platform::BuildUiDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["allocs_per_call"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiDrawList);

void BM_BootToFirstFrame(benchmark::State& state) {
    // Each round includes the one frame that BootIsland runs to start the level.
    for (auto _ : state) BootIsland();
}
BENCHMARK(BM_BootToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
