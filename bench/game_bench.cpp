// A frame of the booted island: every behaviour, the background loop, regrowth, the UI layout.
#include <benchmark/benchmark.h>

#include "foundation/boot/GameApp.h"
#include "foundation/core/Singleton.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UiDrawList.h"

namespace {

void BootIsland() {
    SingletonRegistry::ResetAll();
    platform::Engine::Reset();
    platform::Log::SetStderr(false);
    GameApp::Boot(GameOptions{}, std::make_unique<platform::MemoryStore>());
    GameApp::Frame(1.0f / 60);  // the level starts on the first frame
}

void BM_IslandFrame(benchmark::State& state) {
    BootIsland();
    for (auto _ : state) GameApp::Frame(1.0f / 60);
    state.counters["objects"] = static_cast<double>(platform::Engine::Get().scene().ObjectCount());
}
BENCHMARK(BM_IslandFrame);

void BM_UiDrawList(benchmark::State& state) {
    BootIsland();
    std::vector<platform::UiDrawItem> items;
    for (auto _ : state) {
        platform::BuildUiDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_UiDrawList);

void BM_BootToFirstFrame(benchmark::State& state) {
    for (auto _ : state) BootIsland();
}
BENCHMARK(BM_BootToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
